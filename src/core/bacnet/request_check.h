#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/bacnet/bacnet_names.h"
#include "core/bacnet/request_tables.h"
#include "core/language/check_failure.h"
#include "core/tables/text_table.h"

namespace tessera {

// The object type a cell names, or nullopt when it is not
// valid. The fifteen names of the read list are recognised in both tables
// (Life Safety Point and Zone too), except Accumulator, Multi-State Input,
// Analog Input and Binary Input in the write table; any other text must be
// a proprietary number 128..1023.
std::optional<ObjectType> checkObjectType(std::string_view text, StoredTable table);

// The property a cell names for the row's object type, or
// nullopt. The write table knows Present Value (85) alone; a proprietary
// number 512..4184303 suits every object type in both tables.
std::optional<Property> checkProperty(std::string_view text, StoredTable table, ObjectType objectType);

// Whether a write row's data type suits its object type.
// Any data type suits a property other than Present Value, and any suits a
// proprietary object type; Life Safety Point and Zone take none.
bool checkDataType(std::string_view dataType, ObjectType objectType, Property property);

// The data type the message names when checkDataType fails; nullopt when there
// is none to name.
std::optional<std::string_view> aspectedDataTypeValue(ObjectType objectType, Property property);

// The largest NByte of a data type (255 for a text that
// names none, an empty one included).
std::int32_t checkNumByteMax(std::string_view dataType);

// What checkDestAdd finds wrong with a destination address of n bytes
// ("10, 20,30" for three).
enum class DestinationAddressFault { Empty, ByteOutOfRange, TooManyBytes, TooFewBytes };
std::optional<DestinationAddressFault> checkDestAdd(std::string_view text, int byteCount);

// The first refused value among the given rows (from 0) of one table, in
// their order, each in the order of its checks: Enable ("Y" checks the row,
// "N" leaves it, anything else, an empty Enable included, is refused since
// the compiler would take the row), then the converter's checks, then where
// the compiler would read a cell otherwise than the window shows it (the
// switches, the value's bytes inside positions 0 to 1439, Start Bit, a
// property number above 65535, a data type of no list) and, for a row read
// from a file, an attribute whose absence the two would read differently
// (`missing`: a bit per column, per row). The failure names the row as the
// user sees it (from 1) and the column to select.
std::optional<CheckFailure> checkRequestRows(StoredTable table, int bacnetType, const TextTable& rows,
                                             std::span<const std::size_t> checked,
                                             std::span<const std::uint32_t> missing = {});

// The check of one row as the window's OK makes it: nothing for a row that
// is not in use (its key cell by the BACnet type, trimmed, empty) or that
// passes. The window marks each row with it while the user types.
std::optional<CheckFailure> checkRequestRow(StoredTable table, int bacnetType, const TextTable& rows, std::size_t row);

// The window's check of one table: every row in use (its key cell by the
// BACnet type, wherever the row stands), in table order, each as
// checkRequestRow checks it.
std::optional<CheckFailure> checkRequestTable(StoredTable table, int bacnetType, const TextTable& rows);

// The address cell's rule by BACnet type: an IPv4 address for BACnet/IP (0),
// a slave ID 0..254 for MS/TP (1), anything for another type.
bool isValidDeviceAddress(int bacnetType, std::string_view text);

struct RequestCheckFailure {
    StoredTable table;
    CheckFailure failure;
};

// The window's check on OK: the read table first, then the write table.
std::optional<RequestCheckFailure> checkRequestTables(int bacnetType, const TextTable& read, const TextTable& write);

} // namespace tessera
