#include "core/dbc/dbc_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/base/atomic_file.h"
#include "core/base/text_decoding.h"

namespace tessera {
namespace {

using Object = DbcAttributeDefinition::Object;

constexpr std::string_view kEnd = "\r\n";

// The symbols CANdb++ lists after NS_, in its order.
// clang-format off
constexpr std::string_view kNewSymbols[] = {
    "NS_DESC_", "CM_", "BA_DEF_", "BA_", "VAL_", "CAT_DEF_", "CAT_", "FILTER", "BA_DEF_DEF_", "EV_DATA_",
    "ENVVAR_DATA_", "SGTYPE_", "SGTYPE_VAL_", "BA_DEF_SGTYPE_", "BA_SGTYPE_", "SIG_TYPE_REF_", "VAL_TABLE_",
    "SIG_GROUP_", "SIG_VALTYPE_", "SIGTYPE_VALTYPE_", "BO_TX_BU_", "BA_DEF_REL_", "BA_REL_", "BA_DEF_DEF_REL_",
    "BU_SG_REL_", "BU_EV_REL_", "BU_BO_REL_", "SG_MUL_VAL_"};
// clang-format on

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string nameOf(std::string_view name)
{
    if (isDbcName(name)) return std::string(name);
    std::string made = dbcName(name);
    return made.empty() ? std::string("_") : made;
}

std::string quotedText(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted.push_back('\\');
        if (c == '\r') continue;
        if (c == '\n') {
            quoted += kEnd;
            continue;
        }
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

// The shortest text that reads back as the same number.
std::string numberText(double value)
{
    if (!std::isfinite(value)) return "0";
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::string("0");
}

std::string attributeValueText(const DbcAttributeValue& value)
{
    return value.quoted ? quotedText(value.value) : (value.value.empty() ? std::string("0") : value.value);
}

std::string valueNamesText(const std::vector<DbcValueName>& values)
{
    std::string text;
    for (const DbcValueName& entry : values) {
        text += ' ';
        text += entry.value.empty() ? std::string("0") : entry.value;
        text += ' ';
        text += quotedText(entry.name);
    }
    return text;
}

std::string multiplexText(const DbcSignal& signal)
{
    switch (signal.multiplex) {
    case DbcMultiplex::None:
        return {};
    case DbcMultiplex::Multiplexor:
        return " M";
    case DbcMultiplex::Multiplexed:
        return " m" + std::to_string(signal.multiplexValue);
    case DbcMultiplex::MultiplexedMultiplexor:
        return " m" + std::to_string(signal.multiplexValue) + "M";
    }
    return {};
}

std::string signalLine(const DbcSignal& signal)
{
    std::string receivers;
    for (const std::string& receiver : signal.receivers) {
        if (!receivers.empty()) receivers += ',';
        receivers += nameOf(receiver);
    }
    if (receivers.empty()) receivers = kDbcNoNode;
    return " SG_ " + nameOf(signal.name) + multiplexText(signal) + " : " + std::to_string(signal.startBit) + "|" +
           std::to_string(signal.length) + "@" + (signal.byteOrder == DbcByteOrder::Intel ? "1" : "0") +
           (signal.isSigned ? "-" : "+") + " (" + numberText(signal.factor) + "," + numberText(signal.offset) + ") [" +
           numberText(signal.minimum) + "|" + numberText(signal.maximum) + "] " + quotedText(signal.unit) + " " +
           receivers;
}

std::string objectKeyword(Object object)
{
    switch (object) {
    case Object::Network:
        return "";
    case Object::Node:
        return "BU_ ";
    case Object::Message:
        return "BO_ ";
    case Object::Signal:
        return "SG_ ";
    case Object::EnvironmentVariable:
        return "EV_ ";
    }
    return "";
}

std::string definitionText(const DbcAttributeDefinition& definition)
{
    std::string text = "BA_DEF_ " + objectKeyword(definition.object) + " " + quotedText(definition.name) + " ";
    const auto range = [&](const char* kind) {
        return std::string(kind) + " " + (definition.minimum.empty() ? "0" : definition.minimum) + " " +
               (definition.maximum.empty() ? "0" : definition.maximum);
    };
    switch (definition.kind) {
    case DbcAttributeDefinition::Kind::Int:
        text += range("INT");
        break;
    case DbcAttributeDefinition::Kind::Hex:
        text += range("HEX");
        break;
    case DbcAttributeDefinition::Kind::Float:
        text += range("FLOAT");
        break;
    case DbcAttributeDefinition::Kind::String:
        text += "STRING ";
        break;
    case DbcAttributeDefinition::Kind::Enum:
        text += "ENUM ";
        for (std::size_t i = 0; i < definition.items.size(); ++i) {
            if (i > 0) text += ',';
            text += quotedText(definition.items[i]);
        }
        break;
    }
    return text + ";";
}

// Windows-1252 where every character has a byte there, else nullopt.
std::optional<std::string> asWindows1252(std::string_view utf8)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = decodeNext(TextEncoding::Utf8, utf8, pos);
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes.push_back(static_cast<char>(c));
            continue;
        }
        bool found = false;
        for (unsigned byte = 0x80; byte <= 0x9F && !found; ++byte) {
            const char single[] = {static_cast<char>(byte)};
            std::size_t at = 0;
            if (decodeNext(TextEncoding::Windows1252, std::string_view(single, 1), at) == c &&
                c != kReplacementCharacter) {
                bytes.push_back(static_cast<char>(byte));
                found = true;
            }
        }
        if (!found) return std::nullopt;
    }
    return bytes;
}

} // namespace

bool isDbcName(std::string_view text)
{
    return !text.empty() && isLetter(text.front()) &&
           std::all_of(text.begin(), text.end(), [](char c) { return isLetter(c) || isDigit(c); });
}

std::string dbcName(std::string_view text)
{
    std::string name;
    bool gap = false;
    for (char c : text) {
        if (isLetter(c) || isDigit(c)) {
            if (gap && !name.empty() && name.back() != '_') name.push_back('_');
            gap = false;
            name.push_back(c);
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // One gap for a run of other characters, a character beyond ASCII whole.
            gap = true;
        }
    }
    if (!name.empty() && isDigit(name.front())) name.insert(name.begin(), '_');
    if (name.size() > kDbcShortNameLength) name.resize(kDbcShortNameLength);
    while (name.size() > 1 && name.back() == '_') name.pop_back();
    if (name == "_") name.clear();
    return name;
}

std::string uniqueDbcName(std::string_view text, std::span<const std::string> taken, std::string_view fallback)
{
    std::string base = dbcName(text);
    if (base.empty()) base = dbcName(fallback);
    if (base.empty()) base = "_";
    const auto isTaken = [&](const std::string& name) {
        return std::find(taken.begin(), taken.end(), name) != taken.end();
    };
    if (!isTaken(base)) return base;
    for (std::size_t n = 2;; ++n) {
        const std::string suffix = "_" + std::to_string(n);
        std::string name = base.substr(0, kDbcShortNameLength - suffix.size()) + suffix;
        if (!isTaken(name)) return name;
    }
}

std::string dbcFileBytes(const DbcDatabase& database)
{
    std::string out;
    const auto line = [&out](std::string_view text) {
        out += text;
        out += kEnd;
    };
    line("VERSION " + quotedText(database.version));
    line("");
    line("");
    line("NS_ : ");
    for (std::string_view symbol : kNewSymbols) line("\t" + std::string(symbol));
    line("");
    line("BS_:");
    line("");
    std::string nodes = "BU_:";
    for (const DbcNode& node : database.nodes) nodes += " " + nameOf(node.name);
    line(nodes);
    for (const DbcValueTable& table : database.valueTables) {
        line("VAL_TABLE_ " + nameOf(table.name) + valueNamesText(table.values) + " ;");
    }
    line("");

    for (const DbcMessage& message : database.messages) {
        line("");
        line("BO_ " + std::to_string(dbcFileIdentifier(message)) + " " + nameOf(message.name) + ": " +
             std::to_string(message.dlc) + " " + nameOf(message.sender.empty() ? kDbcNoNode : message.sender));
        for (const DbcSignal& signal : message.signalList) line(signalLine(signal));
    }
    line("");
    line("");
    for (const DbcMessage& message : database.messages) {
        if (message.transmitters.empty()) continue;
        std::string text = "BO_TX_BU_ " + std::to_string(dbcFileIdentifier(message)) + " : ";
        for (std::size_t i = 0; i < message.transmitters.size(); ++i) {
            if (i > 0) text += ',';
            text += nameOf(message.transmitters[i]);
        }
        line(text + ";");
    }

    if (!database.comment.empty()) line("CM_ " + quotedText(database.comment) + ";");
    for (const DbcNode& node : database.nodes) {
        if (!node.comment.empty()) line("CM_ BU_ " + nameOf(node.name) + " " + quotedText(node.comment) + ";");
    }
    for (const DbcMessage& message : database.messages) {
        const std::string id = std::to_string(dbcFileIdentifier(message));
        if (!message.comment.empty()) line("CM_ BO_ " + id + " " + quotedText(message.comment) + ";");
        for (const DbcSignal& signal : message.signalList) {
            if (signal.comment.empty()) continue;
            line("CM_ SG_ " + id + " " + nameOf(signal.name) + " " + quotedText(signal.comment) + ";");
        }
    }

    for (const DbcAttributeDefinition& definition : database.attributeDefinitions) line(definitionText(definition));
    for (const DbcAttributeDefinition& definition : database.attributeDefinitions) {
        if (!definition.defaultValue) continue;
        line("BA_DEF_DEF_  " + quotedText(definition.name) + " " + attributeValueText(*definition.defaultValue) + ";");
    }
    for (const DbcAttributeValue& value : database.attributes) {
        line("BA_ " + quotedText(value.name) + " " + attributeValueText(value) + ";");
    }
    for (const DbcNode& node : database.nodes) {
        for (const DbcAttributeValue& value : node.attributes) {
            line("BA_ " + quotedText(value.name) + " BU_ " + nameOf(node.name) + " " + attributeValueText(value) + ";");
        }
    }
    for (const DbcMessage& message : database.messages) {
        const std::string id = std::to_string(dbcFileIdentifier(message));
        for (const DbcAttributeValue& value : message.attributes) {
            line("BA_ " + quotedText(value.name) + " BO_ " + id + " " + attributeValueText(value) + ";");
        }
        for (const DbcSignal& signal : message.signalList) {
            for (const DbcAttributeValue& value : signal.attributes) {
                line("BA_ " + quotedText(value.name) + " SG_ " + id + " " + nameOf(signal.name) + " " +
                     attributeValueText(value) + ";");
            }
        }
    }
    for (const DbcMessage& message : database.messages) {
        const std::string id = std::to_string(dbcFileIdentifier(message));
        for (const DbcSignal& signal : message.signalList) {
            if (signal.values.empty()) continue;
            line("VAL_ " + id + " " + nameOf(signal.name) + valueNamesText(signal.values) + " ;");
        }
    }
    for (const DbcMessage& message : database.messages) {
        const std::string id = std::to_string(dbcFileIdentifier(message));
        for (const DbcSignal& signal : message.signalList) {
            if (signal.valueType == DbcValueType::Integer) continue;
            line("SIG_VALTYPE_ " + id + " " + nameOf(signal.name) + " : " +
                 (signal.valueType == DbcValueType::Float32 ? "1" : "2") + ";");
        }
    }
    line("");
    // Windows-1252 bytes that happen to form UTF-8 would be read as UTF-8.
    std::optional<std::string> windows1252 = asWindows1252(out);
    if (windows1252 && !isUtf8BeyondAscii(*windows1252)) return std::move(*windows1252);
    return out;
}

IoResult writeDbcFile(const std::filesystem::path& file, const DbcDatabase& database)
{
    return writeFileAtomically(file, dbcFileBytes(database));
}

} // namespace tessera
