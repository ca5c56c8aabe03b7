#include "core/image/bacnet_requests.h"

#include <algorithm>
#include <type_traits>

#include "core/bacnet/request_columns.h"
#include "core/base/int_conversion.h"
#include "core/base/ip_parsers.h"
#include "core/base/text.h"
#include "core/base/xml_file.h"
#include "core/configuration/stored_tables.h"
#include "core/image/bacnet_codes.h"
#include "core/image/le_bytes.h"
#include "core/tables/compiled_cells.h"
#include "core/tables/row_attributes.h"
#include "core/tables/stored_rows.h"

namespace tessera {
namespace {

namespace off = request_offset;

template <typename Column>
void putDestination(BACnetRequestRec& record, const RowAttributes& row, BACnetRequests& requests)
{
    const std::span<std::uint8_t> r(record);
    putU16(r, off::kDestinationNetwork, static_cast<std::uint16_t>(compiledInteger(row, Column::DestinationNetwork)));

    const std::string length = upperCase(trimView(row.text(Column::DestinationLength)));
    const std::string_view address = row.text(Column::DestinationAddress);

    if (const std::size_t m = length.find('M'); m != std::string::npos) {
        // The byte-list form: "M3" with "10, 20,30". An item that is not a
        // byte leaves its byte 0 but still takes its place.
        const auto count = strToIntDef(trimView(std::string_view(length).substr(m + 1)), 1);
        r[off::kDestinationLength] = static_cast<std::uint8_t>(count);
        if (address.empty()) return;
        std::size_t item = 0;
        std::string_view rest = address;
        for (;;) {
            const std::size_t comma = rest.find(',');
            const std::string_view piece = rest.substr(0, comma);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            if (item < kDestinationAddressSize) {
                const std::int32_t value = strToIntDef(trimView(piece), -1);
                if (value >= 0 && value <= 255) r[off::kDestinationAddress + item] = static_cast<std::uint8_t>(value);
            } else {
                ++requests.ignoredDestinationItems;
            }
            ++item;
            if (rest.empty()) break;
        }
        return;
    }

    const auto lengthByte = static_cast<std::uint8_t>(strToIntDef(length, 1));
    r[off::kDestinationLength] = lengthByte;
    switch (lengthByte) {
    case 1:
        r[off::kDestinationAddress] = static_cast<std::uint8_t>(strToIntDef(address, 0));
        break;
    case 2: {
        // A two-byte address goes high byte first.
        const std::int32_t value = strToIntDef(address, 1);
        r[off::kDestinationAddress] = static_cast<std::uint8_t>(value >> 8);
        r[off::kDestinationAddress + 1] = static_cast<std::uint8_t>(value);
        break;
    }
    default:
        // The BACnet/IP address form: four octets, then the port high byte first.
        if (const auto ipPort = parseIpPort(address)) {
            std::copy(ipPort->octets.begin(), ipPort->octets.end(), r.begin() + off::kDestinationAddress);
            r[off::kDestinationAddress + 4] = static_cast<std::uint8_t>(ipPort->port >> 8);
            r[off::kDestinationAddress + 5] = static_cast<std::uint8_t>(ipPort->port);
        }
        break;
    }
}

template <typename Column>
void fillRecord(BACnetRequestRec& record, const RowAttributes& row, std::int32_t bankType, BACnetRequests& requests)
{
    constexpr bool write = std::is_same_v<Column, WriteColumn>;
    const std::span<std::uint8_t> r(record);

    putU32(r, off::kDeviceAddress, getDeviceAddress(row.text(Column::Address), bankType));
    r[off::kService] = write ? kServiceWriteProperty : kServiceReadProperty;
    std::uint8_t flags = networkBit(bankType);
    bool polled = true;
    if constexpr (write) {
        r[off::kDataType] = static_cast<std::uint8_t>(getDataTypeCode(row.text(Column::DataType)));
        r[off::kPriority] = static_cast<std::uint8_t>(compiledInteger(row, Column::Priority));
        if (compiledFlag(row, Column::OnChange)) flags |= kRequestOnChange;
        polled = compiledFlag(row, Column::OnTimer);
    }
    r[off::kNumByte] = static_cast<std::uint8_t>(compiledInteger(row, Column::NumByte));
    r[off::kFlags] = flags;
    putU16(r, off::kProperty, static_cast<std::uint16_t>(getPropertyCode(row.text(Column::Property))));
    putU16(r, off::kObjectType, static_cast<std::uint16_t>(getObjectTypeCode(row.text(Column::ObjectType))));
    putU16(r, off::kMaxError, static_cast<std::uint16_t>(compiledInteger(row, Column::MaxError)));
    putU16(r, off::kPosition, static_cast<std::uint16_t>(compiledInteger(row, Column::Position)));
    r[off::kStartBit] = static_cast<std::uint8_t>(compiledInteger(row, Column::StartBit));
    putU32(r, off::kPollTime, polled ? static_cast<std::uint32_t>(compiledInteger(row, Column::PollTime)) : 0);
    // Read as a signed 32-bit number: a decimal instance above 2147483647 gives 0.
    putU32(r, off::kInstance, static_cast<std::uint32_t>(compiledInteger(row, Column::Instance)));
    r[off::kDestinationFlags] = compiledFlag(row, Column::EnableDestination) ? kDestinationEnabled : 0;
    putDestination<Column>(record, row, requests);
}

template <typename Column>
void readRows(const pugi::xml_document& access, StoredTable table, std::int32_t bankType, BACnetRequests& requests)
{
    const StoredTableDescriptor& stored = storedTable(table);
    const auto duplicate =
        readStoredRows(storedSection(access, stored), stored, [&](std::uint32_t number, const RowAttributes& row) {
            if (!isCompiledRow(stored, row.get(Column::Enable))) return;
            if (requests.count == kBACnetRequestCapacity) {
                requests.rowsLeftOut.push_back({table, number});
                return;
            }
            fillRecord<Column>(requests.records[requests.count], row, bankType, requests);
            requests.sources[requests.count] = {table, number, row.element()};
            ++requests.count;
        });
    if (duplicate && !requests.duplicate) requests.duplicate = duplicate;
}

} // namespace

std::uint16_t CompiledRequest::position() const
{
    return getU16(record_, off::kPosition);
}

std::uint8_t CompiledRequest::numBytes() const
{
    return record_[off::kNumByte];
}

std::uint8_t CompiledRequest::startBit() const
{
    return record_[off::kStartBit];
}

// The read table's attributes: the write table stores the same names.
std::string_view CompiledRequest::address() const
{
    return source_.element.attribute(kReadRequestColumns[columnIndex(ReadColumn::Address)].attribute).value();
}

std::string_view CompiledRequest::objectType() const
{
    return source_.element.attribute(kReadRequestColumns[columnIndex(ReadColumn::ObjectType)].attribute).value();
}

std::string_view CompiledRequest::instance() const
{
    return source_.element.attribute(kReadRequestColumns[columnIndex(ReadColumn::Instance)].attribute).value();
}

std::string_view CompiledRequest::property() const
{
    return source_.element.attribute(kReadRequestColumns[columnIndex(ReadColumn::Property)].attribute).value();
}

std::string_view CompiledRequest::mnemonic() const
{
    return source_.element.attribute(kReadRequestColumns[columnIndex(ReadColumn::Mnemonic)].attribute).value();
}

std::uint16_t CompiledRequest::objectTypeCode() const
{
    return getU16(record_, off::kObjectType);
}

std::uint8_t CompiledRequest::dataTypeCode() const
{
    return record_[off::kDataType];
}

std::uint8_t networkBit(std::int32_t bankType)
{
    switch (bankType) {
    case 0:
        return 0x02;
    case 1:
        return 0x04;
    case 2:
        return 0x08;
    default:
        return 0x00;
    }
}

std::uint32_t getDeviceAddress(std::string_view text, std::int32_t bankType)
{
    if (bankType == 1) return static_cast<std::uint8_t>(strToIntDef(text, 1));
    if (bankType != 0) return 0;

    std::string_view rest = trimView(text);
    if (rest.empty() || rest.find('.') == std::string_view::npos) return 0;
    std::uint32_t parts[4] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t dot = rest.find('.');
        if (dot == std::string_view::npos) return 0;
        parts[i] = static_cast<std::uint32_t>(strToIntDef(trimView(rest.substr(0, dot)), 0));
        rest = rest.substr(dot + 1);
    }
    parts[3] = static_cast<std::uint32_t>(strToIntDef(trimView(rest), 0));
    // A part above 255 carries into the next octet, modulo 2^32.
    return parts[0] * 16777216u + parts[1] * 65536u + parts[2] * 256u + parts[3];
}

void clearBACnetRequests(BACnetRequests& requests)
{
    BACnetRequestRec empty{};
    putU32(empty, off::kScale, 0x3F800000); // 1.0f
    std::fill(requests.records.begin(), requests.records.end(), empty);
    requests.count = 0;
    requests.rowsLeftOut.clear();
    requests.ignoredDestinationItems = 0;
    requests.duplicate.reset();
}

void readBACnetAccess(const pugi::xml_document* access, std::int32_t bankType, BACnetRequests& requests,
                      GeneralParams& params)
{
    const std::span<std::uint8_t> general(params.bytes);
    putU32(general, general_offset::kBACnetTableMarker, kBACnetTableMarkerValue);
    requests.count = 0;
    // A section that is missing holds no rows of its kind.
    if (access) {
        readRows<ReadColumn>(*access, StoredTable::BacnetRead, bankType, requests);
        readRows<WriteColumn>(*access, StoredTable::BacnetWrite, bankType, requests);
    }
    putU32(general, general_offset::kBACnetRequestCount, static_cast<std::uint32_t>(requests.count));
}

std::size_t putBACnetTable(const BACnetRequests& requests, std::span<std::uint8_t> bank, std::size_t position)
{
    const std::size_t size = requests.count * kBACnetRequestSize;
    checkRange(bank.size(), position, size);
    for (std::size_t k = 0; k < requests.count; ++k) {
        std::copy(requests.records[k].begin(), requests.records[k].end(),
                  bank.begin() + static_cast<std::ptrdiff_t>(position + k * kBACnetRequestSize));
    }
    return position + size;
}

} // namespace tessera
