#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/base/xml_file.h"
#include "core/image/general_block.h"
#include "core/tables/stored_table.h"

namespace tessera {

inline constexpr std::size_t kBACnetRequestSize = 48;
inline constexpr std::size_t kBACnetRequestCapacity = 1024;
inline constexpr std::size_t kDestinationAddressSize = 8;

// Offsets inside one BACnetRequestRec.
namespace request_offset {
inline constexpr std::size_t kDeviceAddress = 0;
inline constexpr std::size_t kService = 8;
inline constexpr std::size_t kDataType = 9;
inline constexpr std::size_t kPriority = 10;
inline constexpr std::size_t kNumByte = 11;
inline constexpr std::size_t kFlags = 12;
inline constexpr std::size_t kStartBit = 13;
inline constexpr std::size_t kDestinationFlags = 14;
inline constexpr std::size_t kProperty = 16;
inline constexpr std::size_t kObjectType = 18;
inline constexpr std::size_t kMaxError = 20;
inline constexpr std::size_t kPosition = 22;
inline constexpr std::size_t kPollTime = 24;
inline constexpr std::size_t kInstance = 28;
inline constexpr std::size_t kDestinationNetwork = 32;
inline constexpr std::size_t kDestinationLength = 34;
inline constexpr std::size_t kDestinationAddress = 35;
inline constexpr std::size_t kScale = 44;
} // namespace request_offset

inline constexpr std::uint8_t kServiceReadProperty = 12;
inline constexpr std::uint8_t kServiceWriteProperty = 15;
inline constexpr std::uint8_t kRequestOnChange = 0x10;
inline constexpr std::uint8_t kDestinationEnabled = 0x02;

using BACnetRequestRec = std::array<std::uint8_t, kBACnetRequestSize>;

// A compiled request as those who read the configuration through the
// compiler see it (the memory map, the report): the row it came from and
// where its value sits, as its record holds them, so that only the compiler
// knows the records' bytes.
struct CompiledRequest {
    StoredTable table = StoredTable::BacnetRead;
    // The row of its section, counting the section's rows (elements) from 1
    // as the window numbers them.
    std::uint32_t row = 0;
    std::uint16_t position = 0;
    std::uint8_t numBytes = 0;
    std::uint8_t startBit = 0;
    // The codes the record holds: the object type, and a write request's data
    // type (0 for a read request, whose record has none).
    std::uint16_t objectTypeCode = 0;
    std::uint8_t dataTypeCode = 0;
    // The row's address, object type, instance, property and Mnemonic as
    // typed, in the parsed file (ConfigurationTables keeps it).
    std::string_view address;
    std::string_view objectType;
    std::string_view instance;
    std::string_view property;
    std::string_view mnemonic;
};

// The request table in image layout.
struct BACnetRequests {
    std::vector<BACnetRequestRec> records = std::vector<BACnetRequestRec>(kBACnetRequestCapacity);
    std::size_t count = 0; // N
    // What each record 0..N-1 was compiled from, record by record.
    std::vector<CompiledRequest> compiled = std::vector<CompiledRequest>(kBACnetRequestCapacity);
    // Enabled rows past the table's capacity, and byte-list items past the
    // 8-byte address field: the file asked for them, the image has no room.
    std::vector<StoredRowRef> rowsLeftOut;
    std::size_t ignoredDestinationItems = 0;
    // The first section or row holding an attribute twice: the file is not well-formed.
    std::optional<DuplicateAttribute> duplicate;
};

// The network bit of byte 12 for a bank type.
std::uint8_t networkBit(std::int32_t bankType);

// The u32 stored little-endian in bytes 0..3.
std::uint32_t getDeviceAddress(std::string_view text, std::int32_t bankType);

// Every record empty (44 zero bytes, then 1.0f).
void clearBACnetRequests(BACnetRequests& requests);

// Reads BACnet_Master_Access.xml (nullptr when the file
// does not exist); stores N and the table marker in the general block.
void readBACnetAccess(const pugi::xml_document* access, std::int32_t bankType, BACnetRequests& requests,
                      GeneralParams& params);

// Copies records 0..N-1 to position; returns the position after them.
std::size_t putBACnetTable(const BACnetRequests& requests, std::span<std::uint8_t> bank, std::size_t position);

} // namespace tessera
