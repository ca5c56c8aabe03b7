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
#include "core/image/record_source.h"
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

class CompiledRequest;

// The request table in image layout.
struct BACnetRequests {
    std::vector<BACnetRequestRec> records = std::vector<BACnetRequestRec>(kBACnetRequestCapacity);
    std::size_t count = 0; // N
    // Where each record 0..N-1 was compiled from.
    std::vector<RecordSource> sources = std::vector<RecordSource>(kBACnetRequestCapacity);
    // Enabled rows past the table's capacity, and byte-list items past the
    // 8-byte address field: the file asked for them, the image has no room.
    std::vector<StoredRowRef> rowsLeftOut;
    std::size_t ignoredDestinationItems = 0;
    // The first section or row holding an attribute twice: the file is not well-formed.
    std::optional<DuplicateAttribute> duplicate;

    // The typed view of record k, 0..N-1.
    CompiledRequest compiled(std::size_t k) const;
};

// A compiled request as those who read the configuration through the
// compiler see it (the memory map, the report): the row it came from and
// where its value sits, as its record holds them, so that only the compiler
// knows the records' bytes.
class CompiledRequest {
public:
    CompiledRequest(const BACnetRequestRec& record, const RecordSource& source) : record_(record), source_(source) {}

    StoredTable table() const { return source_.table; }
    std::uint32_t row() const { return source_.row; }
    std::uint16_t position() const;
    std::uint8_t numBytes() const;
    std::uint8_t startBit() const;
    // The row's address, object type and instance as typed (empty where the
    // row lacks them).
    std::string_view address() const;
    std::string_view objectType() const;
    std::string_view instance() const;
    std::string_view property() const;
    std::string_view mnemonic() const;
    // The codes the record holds: the object type, and a write request's data
    // type (0 for a read request, whose record has none).
    std::uint16_t objectTypeCode() const;
    std::uint8_t dataTypeCode() const;

private:
    const BACnetRequestRec& record_;
    const RecordSource& source_;
};

inline CompiledRequest BACnetRequests::compiled(std::size_t k) const
{
    return {records[k], sources[k]};
}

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
