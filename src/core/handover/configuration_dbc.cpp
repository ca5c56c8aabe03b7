#include "core/handover/configuration_dbc.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "core/bacnet/bacnet_names.h"
#include "core/base/text.h"
#include "core/dbc/dbc_selection.h"
#include "core/dbc/dbc_writer.h"
#include "core/ede/ede_import.h"
#include "core/image/bank_compiler.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/memory/memory_map.h"
#include "core/memory/memory_map_text.h"

namespace tessera {
namespace {

constexpr std::string_view kCycleTime = "GenMsgCycleTime";
constexpr std::string_view kSendType = "GenMsgSendType";
// The send types of Vector's interaction layer, as CANdb++ defines them.
constexpr std::array<std::string_view, 10> kSendTypes = {
    "Cyclic",
    "Spontaneous",
    "CyclicIfActive",
    "SpontaneousWithDelay",
    "CyclicAndSpontaneous",
    "CyclicAndSpontaneousWithDelay",
    "SpontaneousWithRepetition",
    "CyclicIfActiveAndSpontaneous",
    "CyclicIfActiveAndSpontaneousWithDelay",
    "NoMsgSendType",
};
constexpr std::size_t kCyclic = 0;
constexpr std::size_t kSpontaneous = 1;
constexpr std::size_t kCyclicAndSpontaneous = 4;
constexpr std::size_t kNoSendType = 9;
// The frame tables take at most this many milliseconds.
constexpr std::string_view kMaxMilliseconds = "100000000";
constexpr std::size_t kMaxShown = 10;

DbcAttributeDefinition messageAttribute(std::string_view name, DbcAttributeDefinition::Kind kind,
                                        DbcAttributeValue defaultValue)
{
    DbcAttributeDefinition definition;
    definition.object = DbcAttributeDefinition::Object::Message;
    definition.name = name;
    definition.kind = kind;
    definition.defaultValue = std::move(defaultValue);
    return definition;
}

void defineAttributes(DbcDatabase& database)
{
    using Definition = DbcAttributeDefinition;
    Definition busType = messageAttribute("BusType", Definition::Kind::String, {"BusType", "CAN", true});
    busType.object = Definition::Object::Network;
    database.attributeDefinitions.push_back(std::move(busType));
    database.attributes.push_back({"BusType", "CAN", true});

    Definition cycle = messageAttribute(kCycleTime, Definition::Kind::Int, {std::string(kCycleTime), "0", false});
    cycle.minimum = "0";
    cycle.maximum = kMaxMilliseconds;
    database.attributeDefinitions.push_back(std::move(cycle));

    Definition timeOut =
        messageAttribute(kDbcTimeOutAttribute, Definition::Kind::Int, {std::string(kDbcTimeOutAttribute), "0", false});
    timeOut.minimum = "0";
    timeOut.maximum = kMaxMilliseconds;
    database.attributeDefinitions.push_back(std::move(timeOut));

    Definition sendType = messageAttribute(kSendType, Definition::Kind::Enum,
                                           {std::string(kSendType), std::string(kSendTypes[kNoSendType]), true});
    for (std::string_view item : kSendTypes) sendType.items.emplace_back(item);
    database.attributeDefinitions.push_back(std::move(sendType));
}

// What a value read from the configuration is, for the tools that show it:
// a write request's Data Type, a read request's that of its object type as
// the EDE import gives it.
DataType valueDataType(const CompiledRequest& request)
{
    if (request.table() == StoredTable::BacnetWrite) return static_cast<DataType>(request.dataTypeCode());
    const std::string_view name = edeTypeMapping(request.objectTypeCode()).dataType;
    return static_cast<DataType>(namedCode(dataTypeNames(), name).value_or(0));
}

void setValueType(DbcSignal& signal, const CompiledRequest& request)
{
    const DataType type = valueDataType(request);
    if (type == DataType::Real && signal.length == 32) {
        signal.valueType = DbcValueType::Float32;
        signal.isSigned = true;
    } else if (type == DataType::Double && signal.length == 64) {
        signal.valueType = DbcValueType::Float64;
        signal.isSigned = true;
    } else {
        signal.isSigned = type == DataType::SignedInt;
    }
}

std::string joined(std::initializer_list<std::string_view> parts, std::string_view separator)
{
    std::string text;
    for (std::string_view part : parts) {
        part = trimView(part);
        if (part.empty()) continue;
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

// "Read from BACnet device 192.168.0.20: Analog Input 3, Present Value (85)".
std::string valueComment(const CompiledRequest& request, const StringTable& strings)
{
    const Text direction = request.table() == StoredTable::BacnetRead ? Text::DbcReadComment : Text::DbcWriteComment;
    return strings.text(direction) + std::string(trimView(request.address())) + ": " +
           joined({joined({request.objectType(), request.instance()}, " "), request.property()}, ", ");
}

// The signals of one frame, from the requests its data bytes route to.
class FrameSignals {
public:
    FrameSignals(const CompiledFrame& frame, std::uint32_t dlc, const StringTable& strings)
        : frame_(frame), dlc_(dlc), strings_(strings)
    {
    }

    // The requests whose values meet data byte `byte` (from 0) in the memory.
    void setPartners(std::uint32_t byte, std::vector<const MemoryUse*> uses,
                     std::vector<const CompiledRequest*> requests)
    {
        partners_[byte] = {std::move(uses), std::move(requests)};
    }

    std::vector<DbcSignal> take()
    {
        takeWholeValues();
        takeSingleValues();
        takeRawBytes();
        std::stable_sort(signals_.begin(), signals_.end(),
                         [](const DbcSignal& a, const DbcSignal& b) { return a.startBit < b.startBit; });
        return std::move(signals_);
    }

private:
    struct Partners {
        std::vector<const MemoryUse*> uses;
        std::vector<const CompiledRequest*> requests;
    };

    bool mapped(std::uint32_t byte) const { return byte < dlc_ && frame_.position(byte + 1) != kNoPosition; }

    // A value of several bytes whose bytes sit in consecutive data bytes, in order.
    void takeWholeValues()
    {
        for (std::uint32_t byte = 0; byte < dlc_; ++byte) {
            const Partners& partners = partners_[byte];
            for (std::size_t i = 0; i < partners.uses.size() && !claimed_[byte]; ++i) {
                const MemoryUse& use = *partners.uses[i];
                if (!use.wholeBytes() || use.numBytes < 2) continue;
                const std::uint32_t offset = frame_.position(byte + 1) - use.first;
                if (offset > byte) continue;
                const std::uint32_t first = byte - offset;
                if (first + use.numBytes > dlc_) continue;
                bool inOrder = true;
                for (std::uint32_t k = 0; k < use.numBytes && inOrder; ++k) {
                    inOrder =
                        mapped(first + k) && !claimed_[first + k] && frame_.position(first + k + 1) == use.first + k;
                }
                if (!inOrder) continue;
                for (std::uint32_t k = 0; k < use.numBytes; ++k) claimed_[first + k] = true;
                addValue(*partners.requests[i], 8 * first, 8u * use.numBytes);
            }
        }
    }

    // Values of at most one byte: a byte of its own unless several share it at their bits.
    void takeSingleValues()
    {
        for (std::uint32_t byte = 0; byte < dlc_; ++byte) {
            if (claimed_[byte]) continue;
            const Partners& partners = partners_[byte];
            std::vector<std::size_t> singles;
            for (std::size_t i = 0; i < partners.uses.size(); ++i) {
                if (!partners.uses[i]->wholeBytes()) singles.push_back(i);
            }
            if (singles.empty()) continue;
            claimed_[byte] = true;
            if (singles.size() == 1 && partners.uses[singles.front()]->bit == 0) {
                addValue(*partners.requests[singles.front()], 8 * byte, 8);
                continue;
            }
            std::set<std::int16_t> bits;
            for (std::size_t i : singles) {
                const std::int16_t bit = partners.uses[i]->bit;
                if (bit < 0 || bit > 7 || !bits.insert(bit).second) continue;
                addValue(*partners.requests[i], 8 * byte + static_cast<std::uint32_t>(bit), 1);
            }
        }
    }

    void takeRawBytes()
    {
        for (std::uint32_t byte = 0; byte < dlc_; ++byte) {
            if (!mapped(byte) || claimed_[byte]) continue;
            const std::string name = "Byte" + std::to_string(byte + 1);
            addSignal(name, name, 8 * byte, 8);
        }
    }

    void addValue(const CompiledRequest& request, std::uint32_t startBit, std::uint32_t length)
    {
        std::string text(trimView(request.mnemonic()));
        if (dbcName(text).empty()) text = joined({request.objectType(), request.instance()}, " ");
        DbcSignal& signal = addSignal(text, "Value", startBit, length);
        signal.comment = valueComment(request, strings_);
        setValueType(signal, request);
    }

    DbcSignal& addSignal(std::string_view text, std::string_view fallback, std::uint32_t startBit, std::uint32_t length)
    {
        DbcSignal signal;
        signal.name = uniqueDbcName(text, names_, fallback);
        names_.push_back(signal.name);
        signal.startBit = startBit;
        signal.length = length;
        signal.byteOrder = DbcByteOrder::Intel;
        // The converter receives what a receive frame carries; who takes a
        // transmit frame the configuration does not say.
        signal.receivers = {std::string(frame_.table() == StoredTable::CanReceive ? kDbcConverterNode : kDbcNoNode)};
        signals_.push_back(std::move(signal));
        return signals_.back();
    }

    const CompiledFrame& frame_;
    std::uint32_t dlc_;
    const StringTable& strings_;
    std::array<Partners, kFrameDataBytes> partners_;
    std::array<bool, kFrameDataBytes> claimed_{};
    std::vector<std::string> names_;
    std::vector<DbcSignal> signals_;
};

// The requests each frame data byte meets, from the routes of the map: a
// transmit frame takes what a read request writes, a receive frame gives what
// a write request reads.
std::map<std::uint32_t, std::vector<std::uint32_t>> requestPartners(const MemoryMap& map)
{
    std::map<std::uint32_t, std::vector<std::uint32_t>> partners;
    for (const MemoryRoute& route : map.routes) {
        const bool fromFrame = isFrameUser(map.uses[route.from].user);
        const bool toFrame = isFrameUser(map.uses[route.to].user);
        if (fromFrame && !toFrame) partners[route.from].push_back(route.to);
        if (toFrame && !fromFrame) partners[route.to].push_back(route.from);
    }
    return partners;
}

void setTiming(DbcDatabase& database, DbcMessage& message, const CompiledFrame& frame)
{
    if (frame.table() == StoredTable::CanReceive) {
        // No time-out is the attribute's default.
        if (frame.timeOut() > 0) {
            message.attributes.push_back({std::string(kDbcTimeOutAttribute), std::to_string(frame.timeOut()), false});
        }
        return;
    }
    std::size_t sendType = kNoSendType;
    if (frame.onTimer() && frame.period() > 0) {
        setDbcCycleTime(database, message, frame.period());
        sendType = frame.onChange() ? kCyclicAndSpontaneous : kCyclic;
    } else if (frame.onChange()) {
        sendType = kSpontaneous;
    }
    message.attributes.push_back({std::string(kSendType), std::to_string(sendType), false});
}

std::string frameName(const CompiledFrame& frame, const DbcMessage& message)
{
    return (frame.table() == StoredTable::CanReceive ? "Receive_" : "Transmit_") + dbcIdentifierText(message);
}

} // namespace

ConfigurationDbc configurationDbc(const ConfigurationFiles& files, const PerStoredTable<const TextTable*>& inHand,
                                  const StringTable& strings)
{
    ConfigurationDbc result;
    const auto tables = std::make_unique<ConfigurationTables>();
    readConfigurationTables(files, *tables, inHand);
    if (tables->error) {
        result.error = tables->error;
        return result;
    }
    const MemoryMap map = buildMemoryMap(*tables);

    std::map<MemoryUser, std::uint32_t> useOf;
    for (std::uint32_t i = 0; i < map.uses.size(); ++i) useOf.emplace(map.uses[i].user, i);
    std::vector<CompiledRequest> compiledRequests;
    compiledRequests.reserve(tables->requests.count);
    for (std::size_t k = 0; k < tables->requests.count; ++k) compiledRequests.push_back(tables->requests.compiled(k));
    std::map<std::pair<StoredTable, std::uint32_t>, const CompiledRequest*> requestOf;
    for (const CompiledRequest& request : compiledRequests) {
        requestOf.emplace(std::make_pair(request.table(), request.row()), &request);
    }
    const auto partners = requestPartners(map);

    DbcDatabase& database = result.database;
    database.nodes.push_back({std::string(kDbcConverterNode), {}, {}});
    defineAttributes(database);
    std::set<std::uint32_t> identifiers;
    std::vector<std::string> names;
    for (std::size_t k = 0; k < tables->frames.count; ++k) {
        const CompiledFrame frame = tables->frames.compiled(k);
        DbcMessage message;
        message.id = frame.identifier() & ~kDbcExtendedFlag;
        message.extended = (frame.identifier() & kDbcExtendedFlag) != 0;
        if (!identifiers.insert(dbcFileIdentifier(message)).second) {
            result.leftOut.push_back(storedRowName({frame.table(), frame.row()}, strings) + " (" +
                                     dbcIdentifierText(message) + ")");
            continue;
        }
        message.dlc = std::min<std::uint32_t>(frame.length(), kFrameDataBytes);
        const std::string mnemonic(trimView(frame.mnemonic()));
        message.name = uniqueDbcName(mnemonic, names, frameName(frame, message));
        names.push_back(message.name);
        // A Mnemonic that is no DBC name as it stands stays readable in the comment.
        if (!mnemonic.empty() && mnemonic != message.name) message.comment = mnemonic;
        message.sender = std::string(frame.table() == StoredTable::CanTransmit ? kDbcConverterNode : kDbcNoNode);

        FrameSignals frameSignals(frame, message.dlc, strings);
        for (std::uint32_t byte = 0; byte < message.dlc; ++byte) {
            const auto use = useOf.find({frame.table(), frame.row(), static_cast<std::uint8_t>(byte + 1)});
            if (use == useOf.end()) continue;
            const auto found = partners.find(use->second);
            if (found == partners.end()) continue;
            std::vector<const MemoryUse*> uses;
            std::vector<const CompiledRequest*> requests;
            for (std::uint32_t partner : found->second) {
                const MemoryUser& user = map.uses[partner].user;
                const auto request = requestOf.find({user.table, user.row});
                if (request == requestOf.end()) continue;
                uses.push_back(&map.uses[partner]);
                requests.push_back(request->second);
            }
            frameSignals.setPartners(byte, std::move(uses), std::move(requests));
        }
        message.signalList = frameSignals.take();
        setTiming(database, message, frame);
        database.messages.push_back(std::move(message));
    }
    return result;
}

std::optional<Message> dbcFramesLeftOutMessage(const ConfigurationDbc& dbc)
{
    if (dbc.leftOut.empty()) return std::nullopt;
    std::string names = "\n";
    for (std::size_t i = 0; i < dbc.leftOut.size() && i < kMaxShown; ++i) {
        if (i > 0) names += ", ";
        names += dbc.leftOut[i];
    }
    if (dbc.leftOut.size() > kMaxShown) names += ", ...";
    return Message{{CountPart{dbc.leftOut.size(), Text::DbcFramesLeftOut}, std::move(names)}};
}

} // namespace tessera
