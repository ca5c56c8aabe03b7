#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// A CAN database (.dbc) as the reader gives it and the writer takes it: the
// parts a CAN tool writes that the import and the export use, and the
// attributes and value descriptions kept as the file words them, so that
// writing a database read from a file loses none of them.

// Intel is "@1" (little-endian: the start bit is the least significant bit);
// Motorola is "@0" (big-endian: the start bit is the most significant bit, in
// the "sawtooth" numbering where bit 7 of byte 0 is followed by bit 15).
enum class DbcByteOrder { Intel, Motorola };

// SIG_VALTYPE_: 1 a 32-bit IEEE float, 2 a 64-bit double.
enum class DbcValueType { Integer, Float32, Float64 };

// Nothing, "M" (the multiplexer switch), "m3" (present when the switch reads
// 3) or "m3M" (both: extended multiplexing).
enum class DbcMultiplex { None, Multiplexor, Multiplexed, MultiplexedMultiplexor };

// One value description: "1 \"On\"". The value as the file writes it.
struct DbcValueName {
    std::string value;
    std::string name;

    bool operator==(const DbcValueName&) const = default;
};

// A BA_ or BA_DEF_DEF_ value: a number as written, or a quoted text.
struct DbcAttributeValue {
    std::string name;
    std::string value;
    bool quoted = false;

    bool operator==(const DbcAttributeValue&) const = default;
};

// BA_DEF_: what an attribute is, on which kind of object.
struct DbcAttributeDefinition {
    enum class Object { Network, Node, Message, Signal, EnvironmentVariable };
    enum class Kind { Int, Hex, Float, String, Enum };
    Object object = Object::Network;
    std::string name;
    Kind kind = Kind::Int;
    // INT, HEX and FLOAT: the range as written.
    std::string minimum;
    std::string maximum;
    // ENUM: the items; an attribute value is an index into them.
    std::vector<std::string> items;
    // BA_DEF_DEF_, when the file gives one.
    std::optional<DbcAttributeValue> defaultValue;

    bool operator==(const DbcAttributeDefinition&) const = default;
};

struct DbcSignal {
    std::string name;
    DbcMultiplex multiplex = DbcMultiplex::None;
    // For Multiplexed and MultiplexedMultiplexor: the switch's value.
    std::uint32_t multiplexValue = 0;
    std::uint32_t startBit = 0;
    std::uint32_t length = 1;
    DbcByteOrder byteOrder = DbcByteOrder::Intel;
    bool isSigned = false;
    DbcValueType valueType = DbcValueType::Integer;
    double factor = 1;
    double offset = 0;
    double minimum = 0;
    double maximum = 0;
    std::string unit;
    std::vector<std::string> receivers;
    std::string comment;
    std::vector<DbcValueName> values;
    std::vector<DbcAttributeValue> attributes;

    bool operator==(const DbcSignal&) const = default;
};

struct DbcMessage {
    // The identifier without the 29-bit flag (bit 31 of the file's number).
    std::uint32_t id = 0;
    bool extended = false;
    std::string name;
    // Data bytes: 0 to 8 for classic CAN, up to 64 for CAN FD.
    std::uint32_t dlc = 8;
    // "Vector__XXX" when the file names no node.
    std::string sender;
    // BO_TX_BU_: further nodes that send the message.
    std::vector<std::string> transmitters;
    std::vector<DbcSignal> signalList;
    std::string comment;
    std::vector<DbcAttributeValue> attributes;
    // Some of the file's signals of the message could not be read: its data
    // bytes are not fully known, so the import does not offer it.
    bool signalsLeftOut = false;

    bool operator==(const DbcMessage&) const = default;
};

struct DbcNode {
    std::string name;
    std::string comment;
    std::vector<DbcAttributeValue> attributes;

    bool operator==(const DbcNode&) const = default;
};

// VAL_TABLE_: a named list of value descriptions.
struct DbcValueTable {
    std::string name;
    std::vector<DbcValueName> values;

    bool operator==(const DbcValueTable&) const = default;
};

struct DbcDatabase {
    std::string version;
    std::string comment;
    std::vector<DbcNode> nodes;
    std::vector<DbcValueTable> valueTables;
    std::vector<DbcMessage> messages;
    std::vector<DbcAttributeDefinition> attributeDefinitions;
    std::vector<DbcAttributeValue> attributes;

    bool operator==(const DbcDatabase&) const = default;
};

// The name a DBC file gives a node it does not know.
inline constexpr std::string_view kDbcNoNode = "Vector__XXX";

// Bit 31 of a BO_ identifier marks a 29-bit frame.
inline constexpr std::uint32_t kDbcExtendedFlag = 0x80000000u;

// The identifier as the file writes it: bit 31 set for a 29-bit frame.
inline std::uint32_t dbcFileIdentifier(const DbcMessage& message)
{
    return message.extended ? (message.id | kDbcExtendedFlag) : message.id;
}

// GenMsgCycleTime of the message, or the attribute's default: the time in ms
// between two frames; nullopt when the file gives none or it is not a whole
// number above 0.
std::optional<std::uint32_t> dbcCycleTime(const DbcDatabase& database, const DbcMessage& message);

// The converter's own message attribute: the TimeOut of a frame it
// receives, in ms, as an export writes it; an import takes it back.
inline constexpr std::string_view kDbcTimeOutAttribute = "VK31840_TimeOut";

// The message's own VK31840_TimeOut (not the default a definition gives):
// nullopt when it has none or it is not a whole number of 0 or more.
std::optional<std::uint32_t> dbcTimeOut(const DbcMessage& message);

// GenMsgSendType of the message (or its default) as the item's text
// ("Cyclic", "Spontaneous", ...); nullopt when the file gives none.
std::optional<std::string> dbcSendType(const DbcDatabase& database, const DbcMessage& message);

// Whether the message is sent on a timer: it has a cycle time and its send
// type, if any, names a cyclic one ("Cyclic", "CyclicIfActive",
// "CyclicAndSpontaneous", ...).
bool dbcSentCyclically(const DbcDatabase& database, const DbcMessage& message);

// Whether the message is also sent when a value changes: a send type other
// than a purely cyclic one ("Cyclic", "CyclicIfActive").
bool dbcSentOnChange(const DbcDatabase& database, const DbcMessage& message);

// Sets GenMsgCycleTime of the message, defining the attribute (INT 0 to
// 65535, default 0) when the database does not yet.
void setDbcCycleTime(DbcDatabase& database, DbcMessage& message, std::uint32_t milliseconds);

// The message's identifier as the frame tables and the selection show it:
// "0x064" for an 11-bit frame, "0x18FF5001" for a 29-bit one.
std::string dbcIdentifierText(const DbcMessage& message);

} // namespace tessera
