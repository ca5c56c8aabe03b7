#include "core/memory/bus_load.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "core/base/text.h"
#include "core/configuration/stored_tables.h"
#include "core/image/bank_compiler.h"
#include "core/image/le_bytes.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/memory/memory_map.h"
#include "core/memory/memory_map_text.h"
#include "core/tables/row_attributes.h"
#include "core/tables/stored_rows.h"

namespace tessera {
namespace {

// MS/TP: an 8-octet header, a 2-octet CRC after the data, a 40-bit turnaround before each frame.
constexpr double kMstpHeader = 8;
constexpr double kMstpDataCrc = 2;
constexpr double kMstpTurnaround = 40;

std::string fixed(double value, int decimals)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// The octets of a number in a tag.
double octetsOf(std::uint32_t value)
{
    double octets = 1;
    while (octets < 4 && (value >> static_cast<int>(8 * octets)) != 0) ++octets;
    return octets;
}

// Bits on the wire of one request and its answer, in the model MstpRound states.
double mstpRequestBits(const CompiledRequest& request, double bitsPerOctet)
{
    // DNET, DLEN and DADR (SNET, SLEN and SADR in the answer).
    const double routed = request.destinationEnabled() ? 3.0 + request.destinationLength() : 0;
    const double property = 1 + octetsOf(request.propertyCode());
    const double numBytes = std::max<double>(request.numBytes(), 1);
    const double value = 1 + numBytes + (numBytes > 4 ? 1 : 0);
    double asked = 2 + routed + (routed > 0 ? 1 : 0); // NPDU, with the hop count when routed
    double answered = 2 + routed;
    if (request.isWrite()) {
        asked += 4 + 5 + property + 1 + value + 1 + (request.priority() > 0 ? 2 : 0);
        answered += 3; // Simple-ACK
    } else {
        asked += 4 + 5 + property;
        answered += 3 + 5 + property + 1 + value + 1; // Complex-ACK with the value
    }
    const auto frame = [&](double data) {
        return (kMstpHeader + data + kMstpDataCrc) * bitsPerOctet + kMstpTurnaround;
    };
    return frame(asked) + frame(answered);
}

// The device a request asks: its address and, behind a router, its destination.
using DeviceKey = std::tuple<std::uint32_t, bool, std::uint16_t, std::vector<std::uint8_t>>;

DeviceKey deviceKey(const CompiledRequest& request)
{
    const auto address = request.destinationAddress();
    if (!request.destinationEnabled()) return {request.deviceAddress(), false, 0, {}};
    return {request.deviceAddress(), true, request.destinationNetwork(), {address.begin(), address.end()}};
}

DeviceLoad deviceLoadOf(const CompiledRequest& request)
{
    DeviceLoad device;
    device.address = trimView(request.address());
    if (request.destinationEnabled()) {
        device.destination = {std::string(trimView(request.destinationNetworkText())),
                              std::string(trimView(request.destinationAddressText()))};
    }
    return device;
}

void addDisabledRows(const ConfigurationTables& tables, SystemLoad& load)
{
    for (const StoredTable table : kStoredTables) {
        const StoredTableDescriptor& stored = storedTable(table);
        const std::size_t key = keyColumn(stored, tables.bankType);
        (void)readStoredRows(storedSection(storedDocument(tables, stored), stored), stored,
                             [&](std::uint32_t number, const RowAttributes& row) {
                                 if (trimView(row.text(key)).empty()) return;
                                 if (!isCompiledRow(stored, row.get(stored.enableColumn))) {
                                     load.rowsDisabled.push_back({table, number});
                                 }
                             });
    }
}

// The writers of the positions a reader takes: how often its value may change
// at most (per second), nullopt without a bound.
std::optional<double> changesPerSecond(const MemoryMap& map, StoredTable table, std::uint32_t row,
                                       const std::map<StoredRowRef, std::uint32_t>& pollOf)
{
    std::set<MemoryUser> writers;
    for (const MemoryUse& use : map.uses) {
        if (use.user.table != table || use.user.row != row) continue;
        for (std::uint32_t p = use.first; p <= use.last && p < kExchangeMemorySize; ++p) {
            for (std::uint32_t i : map.usesOf(p)) {
                const MemoryUser& user = map.uses[i].user;
                // A request fills its bytes in one go: it counts once.
                if (writesMemory(user)) writers.insert(isFrameUser(user) ? user : MemoryUser{user.table, user.row, 0});
            }
        }
    }
    double rate = 0;
    for (const MemoryUser& writer : writers) {
        // A received frame comes as often as its sender sends it.
        if (isFrameUser(writer)) return std::nullopt;
        const auto poll = pollOf.find({writer.table, writer.row});
        if (poll == pollOf.end() || poll->second == 0) return std::nullopt;
        rate += 1000.0 / poll->second;
    }
    return rate;
}

void addCanLoad(const ConfigurationTables& tables, const MemoryMap& map, SystemLoad& load)
{
    std::map<StoredRowRef, std::uint32_t> pollOf;
    for (std::size_t k = 0; k < tables.requests.count; ++k) {
        const CompiledRequest request = tables.requests.compiled(k);
        pollOf[{request.table(), request.row()}] = request.pollTime();
    }
    const double bitRate = load.canBitRate;
    for (std::size_t k = 0; k < tables.frames.count; ++k) {
        const CompiledFrame frame = tables.frames.compiled(k);
        if (frame.table() != StoredTable::CanTransmit) continue;
        const StoredRowRef row{frame.table(), frame.row()};
        const bool extended = (frame.identifier() & kExtendedIdentifier) != 0;
        const double bits = worstCaseFrameBits(extended, std::min<std::uint32_t>(frame.length(), kFrameDataBytes));
        if (!frame.onTimer() && !frame.onChange()) load.framesNeverSent.push_back(row);
        if (frame.onTimer()) {
            if (frame.period() == 0) {
                load.timerZero.push_back(row);
            } else {
                ++load.timerFrames;
                if (bitRate > 0) load.timerLoad += bits * (1000.0 / frame.period()) / bitRate;
            }
        }
        if (frame.onChange()) {
            ++load.changeFrames;
            const std::optional<double> rate = changesPerSecond(map, row.table, row.row, pollOf);
            if (!rate) {
                load.unboundedFrames.push_back(row);
            } else if (bitRate > 0) {
                load.changeLoadAtMost += bits * *rate / bitRate;
            }
        }
    }
}

void addRequests(const ConfigurationTables& tables, SystemLoad& load)
{
    std::map<DeviceKey, std::size_t> deviceOf;
    const bool mstp = tables.bankType == 1;
    const double bitsPerOctet = getU16(tables.general.bytes, general_offset::kMstpParity) == 0 ? 10 : 11;
    const double perToken = std::max<std::uint8_t>(tables.general.bytes[general_offset::kMstpMaxInfoFrames], 1);
    MstpRound round;
    round.baud = getU32(tables.general.bytes, general_offset::kMstpBitRate);
    double bits = 0;
    for (std::size_t k = 0; k < tables.requests.count; ++k) {
        const CompiledRequest request = tables.requests.compiled(k);
        const StoredRowRef row{request.table(), request.row()};
        const auto [at, added] = deviceOf.emplace(deviceKey(request), load.devices.size());
        if (added) load.devices.push_back(deviceLoadOf(request));
        DeviceLoad& device = load.devices[at->second];
        // A write without a period is sent only when its value changes.
        const bool timed = !request.isWrite() || request.pollTime() > 0;
        if (request.isWrite() && !request.onChange() && request.pollTime() == 0) load.writesNeverSent.push_back(row);
        if (request.isWrite() && request.onChange()) ++device.onChange;
        if (!timed) continue;
        if (request.pollTime() == 0) {
            load.pollZero.push_back(row);
        } else {
            ++device.polled;
            device.perSecond += 1000.0 / request.pollTime();
            if (round.shortestPoll == 0 || request.pollTime() < round.shortestPoll) {
                round.shortestPoll = request.pollTime();
            }
        }
        ++round.requests;
        bits += mstpRequestBits(request, bitsPerOctet);
    }
    if (!mstp || round.requests == 0 || round.baud == 0) return;
    const double tokens = std::ceil(static_cast<double>(round.requests) / perToken);
    bits += tokens * (kMstpHeader * bitsPerOctet + kMstpTurnaround);
    round.milliseconds = bits * 1000.0 / round.baud;
    load.mstp = round;
}

std::vector<std::string> rowLines(const std::vector<StoredRowRef>& rows, Text what, const StringTable& strings)
{
    std::vector<std::string> lines;
    for (const StoredRowRef& row : rows) lines.push_back(storedRowName(row, strings) + strings.text(what));
    return lines;
}

} // namespace

std::uint32_t worstCaseFrameBits(bool extended, std::uint32_t dataBytes)
{
    const std::uint32_t data = 8 * std::min<std::uint32_t>(dataBytes, kFrameDataBytes);
    // The bits stuffing may touch (g: 34 or 54), and the 13 it never touches:
    // CRC delimiter, acknowledgement slot and delimiter, end of frame, interframe space.
    const std::uint32_t stuffed = extended ? 54 : 34;
    return stuffed + data + 13 + (stuffed + data - 1) / 4;
}

std::string bitRateText(std::uint32_t bitsPerSecond)
{
    if (bitsPerSecond % 1000 == 0) return std::to_string(bitsPerSecond / 1000) + "K";
    return fixed(bitsPerSecond / 1000.0, 1) + "K";
}

std::string percentText(double share)
{
    return fixed(100.0 * share, 1);
}

SystemLoad systemLoad(const ConfigurationTables& tables)
{
    SystemLoad load;
    load.canBitRate = getU32(tables.general.bytes, general_offset::kCanBitRate);
    const MemoryMap map = buildMemoryMap(tables);
    addCanLoad(tables, map, load);
    addRequests(tables, load);
    addDisabledRows(tables, load);
    return load;
}

SystemLoadRead readSystemLoad(const ConfigurationFiles& files)
{
    auto tables = std::make_unique<ConfigurationTables>();
    readConfigurationTables(files, *tables);
    if (tables->error) return {SystemLoad{}, tables->error};
    return {systemLoad(*tables), std::nullopt};
}

std::vector<std::string> systemLoadLines(const SystemLoad& load, const StringTable& strings)
{
    const auto text = [&](Text entry) { return strings.text(entry); };
    std::vector<std::string> lines;
    lines.push_back(text(Text::LoadBitRate) + bitRateText(load.canBitRate));
    lines.push_back(text(Text::LoadTimerFrames) + std::to_string(load.timerFrames) + text(Text::LoadBusShare) +
                    percentText(load.timerLoad) + text(Text::LoadPercentOfBus));
    if (load.changeFrames > 0) {
        lines.push_back(text(Text::LoadChangeFrames) + std::to_string(load.changeFrames) + text(Text::LoadAtMost) +
                        percentText(load.changeLoadAtMost) + text(Text::LoadMore));
    }
    if (!load.unboundedFrames.empty()) {
        std::string rows;
        for (const StoredRowRef& row : load.unboundedFrames) {
            rows += (rows.empty() ? "" : ", ") + storedRowName(row, strings);
        }
        lines.push_back(text(Text::LoadNoBound) + rows);
    }
    for (const DeviceLoad& device : load.devices) {
        std::string line = device.address;
        if (device.destination) {
            line += ", " + text(Text::ReadDestinationNetworkTitle) + " " + device.destination->first + ", " +
                    text(Text::ReadDestinationAddressTitle) + " " + device.destination->second;
        }
        line += ": " + fixed(device.perSecond, 2) + text(Text::LoadPerSecond);
        if (device.onChange > 0) line += text(Text::LoadOnChangeWrites) + std::to_string(device.onChange);
        lines.push_back(std::move(line));
    }
    if (load.mstp) {
        lines.push_back(text(Text::LoadMstpRound) + fixed(load.mstp->milliseconds, 0) + text(Text::LoadMstpAt) +
                        std::to_string(load.mstp->baud) + text(Text::LoadMstpBaud) +
                        std::to_string(load.mstp->shortestPoll) + text(Text::LoadMs));
    }
    return lines;
}

std::vector<std::string> systemLoadWarnings(const SystemLoad& load, const StringTable& strings)
{
    std::vector<std::string> warnings;
    if (load.timerLoad > kMaxAdvisedBusLoad) {
        warnings.push_back(strings.text(Text::LoadAbove) + percentText(load.timerLoad) + " %");
    } else if (load.unboundedFrames.empty() && load.timerLoad + load.changeLoadAtMost > kMaxAdvisedBusLoad) {
        warnings.push_back(strings.text(Text::LoadCanReach) + percentText(load.timerLoad + load.changeLoadAtMost) +
                           strings.text(Text::LoadCanReachEnd));
    }
    const auto add = [&](const std::vector<StoredRowRef>& rows, Text what) {
        for (std::string& line : rowLines(rows, what, strings)) warnings.push_back(std::move(line));
    };
    add(load.timerZero, Text::LoadTimerZero);
    add(load.pollZero, Text::LoadPollZero);
    add(load.framesNeverSent, Text::LoadFrameNeverSent);
    add(load.writesNeverSent, Text::LoadWriteNeverSent);
    add(load.rowsDisabled, Text::LoadRowDisabled);
    if (load.mstp && load.mstp->shortestPoll > 0 && load.mstp->milliseconds > load.mstp->shortestPoll) {
        const MstpRound& round = *load.mstp;
        warnings.push_back(strings.text(Text::LoadMstpTooSlow) + strings.text(Text::LoadMstpRound) +
                           fixed(round.milliseconds, 0) + strings.text(Text::LoadMstpAt) + std::to_string(round.baud) +
                           strings.text(Text::LoadMstpBaud) + std::to_string(round.shortestPoll) +
                           strings.text(Text::LoadMs));
    }
    return warnings;
}

} // namespace tessera
