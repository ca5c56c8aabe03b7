#include "core/dbc/dbc_database.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "core/base/text.h"

namespace tessera {
namespace {

constexpr std::string_view kCycleTime = "GenMsgCycleTime";
constexpr std::string_view kSendType = "GenMsgSendType";

const DbcAttributeDefinition* messageDefinition(const DbcDatabase& database, std::string_view name)
{
    for (const DbcAttributeDefinition& definition : database.attributeDefinitions) {
        if (definition.object == DbcAttributeDefinition::Object::Message && definition.name == name) {
            return &definition;
        }
    }
    return nullptr;
}

// The message's own value, else the definition's default.
std::optional<DbcAttributeValue> messageAttribute(const DbcDatabase& database, const DbcMessage& message,
                                                  std::string_view name)
{
    for (const DbcAttributeValue& value : message.attributes) {
        if (value.name == name) return value;
    }
    const DbcAttributeDefinition* definition = messageDefinition(database, name);
    if (definition && definition->defaultValue) return definition->defaultValue;
    return std::nullopt;
}

// A whole number as an attribute value writes it ("100", "100.0", "1e2").
std::optional<double> numberOf(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool isPurelyCyclic(std::string_view sendType)
{
    return sameTextIgnoringCase(sendType, "Cyclic") || sameTextIgnoringCase(sendType, "CyclicIfActive");
}

bool namesCyclic(std::string_view sendType)
{
    return upperCase(sendType).find("CYCLIC") != std::string::npos;
}

} // namespace

std::optional<std::uint32_t> dbcCycleTime(const DbcDatabase& database, const DbcMessage& message)
{
    const auto value = messageAttribute(database, message, kCycleTime);
    if (!value || value->quoted) return std::nullopt;
    const auto number = numberOf(value->value);
    if (!number || *number < 1 || *number > std::numeric_limits<std::uint32_t>::max() ||
        *number != static_cast<double>(static_cast<std::uint32_t>(*number))) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*number);
}

std::optional<std::uint32_t> dbcTimeOut(const DbcMessage& message)
{
    for (const DbcAttributeValue& value : message.attributes) {
        if (value.name != kDbcTimeOutAttribute || value.quoted) continue;
        const auto number = numberOf(value.value);
        if (!number || *number < 0 || *number > std::numeric_limits<std::uint32_t>::max() ||
            *number != static_cast<double>(static_cast<std::uint32_t>(*number))) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(*number);
    }
    return std::nullopt;
}

std::optional<std::string> dbcSendType(const DbcDatabase& database, const DbcMessage& message)
{
    const auto value = messageAttribute(database, message, kSendType);
    if (!value) return std::nullopt;
    if (value->quoted) return value->value;
    const DbcAttributeDefinition* definition = messageDefinition(database, kSendType);
    const auto index = numberOf(value->value);
    if (!definition || !index || *index < 0 || *index >= static_cast<double>(definition->items.size()) ||
        *index != static_cast<double>(static_cast<std::size_t>(*index))) {
        return std::nullopt;
    }
    return definition->items[static_cast<std::size_t>(*index)];
}

bool dbcSentCyclically(const DbcDatabase& database, const DbcMessage& message)
{
    if (!dbcCycleTime(database, message)) return false;
    const auto sendType = dbcSendType(database, message);
    return !sendType || namesCyclic(*sendType);
}

bool dbcSentOnChange(const DbcDatabase& database, const DbcMessage& message)
{
    const auto sendType = dbcSendType(database, message);
    if (sendType) return !isPurelyCyclic(*sendType);
    return !dbcCycleTime(database, message);
}

void setDbcCycleTime(DbcDatabase& database, DbcMessage& message, std::uint32_t milliseconds)
{
    if (!messageDefinition(database, kCycleTime)) {
        DbcAttributeDefinition definition;
        definition.object = DbcAttributeDefinition::Object::Message;
        definition.name = kCycleTime;
        definition.kind = DbcAttributeDefinition::Kind::Int;
        definition.minimum = "0";
        definition.maximum = "65535";
        definition.defaultValue = DbcAttributeValue{std::string(kCycleTime), "0", false};
        database.attributeDefinitions.push_back(std::move(definition));
    }
    const std::string text = std::to_string(milliseconds);
    const auto own = std::find_if(message.attributes.begin(), message.attributes.end(),
                                  [](const DbcAttributeValue& value) { return value.name == kCycleTime; });
    if (own != message.attributes.end()) {
        own->value = text;
        own->quoted = false;
    } else {
        message.attributes.push_back({std::string(kCycleTime), text, false});
    }
}

std::string dbcIdentifierText(const DbcMessage& message)
{
    char text[16];
    std::snprintf(text, sizeof text, message.extended ? "0x%08X" : "0x%03X", static_cast<unsigned>(message.id));
    return text;
}

} // namespace tessera
