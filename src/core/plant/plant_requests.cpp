#include "core/plant/plant_requests.h"

#include <algorithm>

#include "core/bacnet/request_file.h"
#include "core/bacnet_client/bacnet_targets.h"
#include "core/base/int_conversion.h"
#include "core/base/ip_parsers.h"
#include "core/image/bank_compiler.h"
#include "core/image/le_bytes.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/memory/memory_map.h"
#include "core/memory/memory_map_text.h"

namespace tessera {
namespace {

constexpr std::uint16_t kPresentValue = 85;
constexpr std::uint16_t kLargestObjectType = 1023;
constexpr std::uint8_t kLargestSlave = 254;

std::uint32_t addressNumber(const Ipv4Address& a)
{
    return (static_cast<std::uint32_t>(a[0]) << 24) | (a[1] << 16) | (a[2] << 8) | a[3];
}

// A unicast address of one host: not 0.0.0.0, no multicast, no broadcast.
bool namesOneHost(std::uint32_t address)
{
    return address != 0 && address < 0xE0000000u;
}

std::variant<AddressMapEntry, std::string> entryOf(std::string_view piece)
{
    const std::string quoted = "\"" + std::string(piece) + "\"";
    const std::size_t equals = piece.find('=');
    if (equals == std::string_view::npos) return quoted + " has no \"=\" between an address and where to ask it";
    AddressMapEntry entry;
    const std::string_view left = piece.substr(0, equals);
    if (const auto ip = hostAddress(left)) {
        entry.ip = addressNumber(*ip);
    } else {
        const bool digits = !left.empty() && left.size() <= 3 &&
                            std::all_of(left.begin(), left.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int slave = digits ? strToIntDef(left, -1) : -1;
        if (slave < 0 || slave > kLargestSlave) {
            return quoted + " does not begin with an IPv4 address or an MS/TP slave 0 to 254";
        }
        entry.slave = static_cast<std::uint8_t>(slave);
    }
    const auto endpoint = parseEndpoint(piece.substr(equals + 1), kBacnetPort);
    if (const auto* reason = std::get_if<std::string>(&endpoint)) return *reason;
    entry.endpoint = std::get<UdpEndpoint>(endpoint);
    if (!namesOneHost(addressNumber(entry.endpoint.address))) return quoted + " sends to no single host";
    return entry;
}

UdpEndpoint endpointOf(std::uint32_t address, std::uint16_t port)
{
    return {{static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
             static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)},
            port};
}

const AddressMapEntry* mapped(std::span<const AddressMapEntry> map, std::int32_t bankType, std::uint32_t device)
{
    for (const AddressMapEntry& entry : map) {
        if (bankType == 0 && entry.ip == device) return &entry;
        if (bankType == 1 && entry.slave == static_cast<std::uint8_t>(device)) return &entry;
    }
    return nullptr;
}

} // namespace

std::variant<std::vector<AddressMapEntry>, std::string> parseAddressMap(std::string_view text)
{
    std::vector<AddressMapEntry> entries;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find_first_of(" \t\r\n,;", pos);
        const std::string_view piece = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (piece.empty()) continue;
        auto entry = entryOf(piece);
        if (const auto* reason = std::get_if<std::string>(&entry)) return *reason;
        const AddressMapEntry& added = std::get<AddressMapEntry>(entry);
        const bool twice = std::any_of(entries.begin(), entries.end(), [&](const AddressMapEntry& e) {
            return (added.ip && e.ip == added.ip) || (added.slave && e.slave == added.slave);
        });
        if (twice) return "\"" + std::string(piece.substr(0, piece.find('='))) + "\" is mapped twice";
        entries.push_back(added);
    }
    return entries;
}

std::vector<PlantRequest> plantRequests(const ConfigurationTables& tables, std::span<const AddressMapEntry> map)
{
    // The converter asks every device at its own BACnet/IP port.
    std::uint16_t port = getU16(tables.general.bytes, general_offset::kUdpPort);
    if (port == 0) port = kBacnetPort;
    std::vector<PlantRequest> requests;
    for (std::size_t k = 0; k < tables.requests.count; ++k) {
        const CompiledRequest record = tables.requests.compiled(k);
        PlantRequest& request = requests.emplace_back();
        request.table = record.table();
        request.row = record.row();
        request.label = requestLabel(record);
        request.expected = {record.isWrite(), record.numBytes(), record.dataTypeCode(), record.priority()};

        if (record.objectTypeCode() > kLargestObjectType || record.instanceNumber() > kMaxInstance) {
            request.notAsked = {{Text::PlantNoBacnetObject}};
            continue;
        }
        std::optional<UdpEndpoint> endpoint;
        if (const AddressMapEntry* entry = mapped(map, tables.bankType, record.deviceAddress())) {
            endpoint = entry->endpoint;
        } else if (tables.bankType == 0 && namesOneHost(record.deviceAddress())) {
            endpoint = endpointOf(record.deviceAddress(), port);
        } else {
            request.notAsked = {{tables.bankType == 1 ? Text::PlantMstpNotReached : Text::PlantNoSingleDevice}};
            continue;
        }
        std::optional<NpduDestination> destination;
        if (record.destinationEnabled()) {
            const std::uint16_t network = record.destinationNetwork();
            const std::uint8_t length = record.destinationLength();
            // Network 65535 and an empty address are broadcasts; the record holds at most 8 address bytes.
            if (network == 0 || network == 0xFFFF || length == 0 || length > kDestinationAddressSize) {
                request.notAsked = {{Text::PlantNoSingleDevice}};
                continue;
            }
            const auto address = record.destinationAddress();
            destination = NpduDestination{network, std::vector<std::uint8_t>(address.begin(), address.end())};
        }
        PlantQuestion question;
        question.target = {*endpoint, destination};
        question.ref = {{record.objectTypeCode(), record.instanceNumber()}, record.propertyCode(), std::nullopt};
        question.askCommandable = record.isWrite() && record.propertyCode() == kPresentValue;
        request.question = question;
    }
    return requests;
}

PlantTablesRead plantTables(const ConfigurationFiles& files)
{
    PlantTablesRead read{std::make_unique<ConfigurationTables>(), std::nullopt};
    readConfigurationTables(files, *read.tables);
    read.error = read.tables->error;
    return read;
}

PlantTablesRead plantTables(const ConfigurationFiles& files, int bacnetType, const TextTable& readTable,
                            const TextTable& writeTable)
{
    // The other files as stored; the requests from the tables in hand.
    ConfigurationFiles others = files;
    others.bacnetAccess.clear();
    PlantTablesRead read = plantTables(others);
    if (read.error) return read;
    const FileBytes bytes = requestTablesBytes(files.bacnetAccess, bacnetType, readTable, writeTable);
    if (bytes.refusal) {
        read.error = bytes.refusal;
        return read;
    }
    ConfigurationTables& tables = *read.tables;
    if (!tables.bacnetAccess.load_buffer(bytes.bytes.data(), bytes.bytes.size())) {
        read.error = IoError{files.bacnetAccess, "the tables in hand cannot be read back", std::nullopt};
        return read;
    }
    clearBACnetRequests(tables.requests);
    readBACnetAccess(&tables.bacnetAccess, tables.bankType, tables.requests, tables.general);
    return read;
}

PlantQuestions plantQuestions(std::span<const PlantRequest> requests)
{
    PlantQuestions asked;
    for (const PlantRequest& request : requests) {
        if (request.question) {
            asked.questionOf.push_back(asked.questions.size());
            asked.questions.push_back(*request.question);
        } else {
            asked.questionOf.push_back(std::nullopt);
        }
    }
    return asked;
}

std::vector<PlantFinding> plantFindings(std::span<const PlantRequest> requests, const PlantQuestions& questions,
                                        std::span<const PlantAnswer> answers)
{
    std::vector<PlantFinding> findings(requests.size());
    for (std::size_t k = 0; k < requests.size() && k < questions.questionOf.size(); ++k) {
        const auto question = questions.questionOf[k];
        if (question && *question < answers.size())
            findings[k] = assessAnswer(requests[k].expected, answers[*question]);
    }
    return findings;
}

std::vector<Message> plantProblems(const PlantRequest& request, const PlantFinding& finding)
{
    if (!request.question) return {request.notAsked};
    return finding.problems;
}

std::string plantResultCell(const PlantRequest& request, const PlantFinding& finding, const StringTable& strings)
{
    const std::vector<Message> problems = plantProblems(request, finding);
    if (!problems.empty()) return formatMessage(problems.front(), strings);
    return finding.value ? valueSummary(*finding.value) : std::string();
}

std::string plantProblemLine(const PlantRequest& request, const Message& problem, const StringTable& strings)
{
    return storedRowName({request.table, request.row}, strings) + ": " + request.label + ": " +
           formatMessage(problem, strings);
}

} // namespace tessera
