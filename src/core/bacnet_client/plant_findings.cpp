#include "core/bacnet_client/plant_findings.h"

#include <bit>
#include <charconv>
#include <cstring>

#include "core/bacnet/bacnet_names.h"
#include "core/bacnet_client/object_list_reader.h"
#include "core/language/text_entries.h"

namespace tessera {
namespace {

constexpr std::uint32_t kErrorClassObject = 1;
constexpr std::uint32_t kErrorClassProperty = 2;
constexpr std::uint32_t kErrorUnknownObject = 31;
constexpr std::uint32_t kErrorUnknownProperty = 32;
// Texts longer than this are shown cut, with an ellipsis.
constexpr std::size_t kShownCharacters = 40;

std::uint64_t bigEndian(const Bytes& octets)
{
    std::uint64_t value = 0;
    for (std::uint8_t b : octets) value = (value << 8) | b;
    return value;
}

std::int64_t signedOf(const Bytes& octets)
{
    if (octets.empty() || octets.size() > 8) return 0;
    std::uint64_t value = bigEndian(octets);
    const unsigned bits = static_cast<unsigned>(8 * octets.size());
    if (bits < 64 && (value & (std::uint64_t{1} << (bits - 1))) != 0) value |= ~std::uint64_t{0} << bits;
    return static_cast<std::int64_t>(value);
}

template <typename Number> std::string shortest(Number number)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, number);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// The octets an integer takes, at least one.
std::uint32_t unsignedOctets(std::uint64_t value)
{
    std::uint32_t octets = 1;
    while (octets < 8 && (value >> (8 * octets)) != 0) ++octets;
    return octets;
}

std::uint32_t signedOctets(std::int64_t value)
{
    std::uint32_t octets = 1;
    while (octets < 8) {
        const std::int64_t low = -(std::int64_t{1} << (8 * octets - 1));
        const std::int64_t high = (std::int64_t{1} << (8 * octets - 1)) - 1;
        if (value >= low && value <= high) break;
        ++octets;
    }
    return octets;
}

std::string twoDigits(unsigned value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// A date or time octet, "*" where it is left open (255).
std::string part(std::uint8_t octet, bool pad, unsigned offset = 0)
{
    if (octet == 255) return "*";
    return pad ? twoDigits(octet + offset) : std::to_string(octet + offset);
}

std::string tagName(const Value& value)
{
    const auto name = codeName(dataTypeNames(), static_cast<std::int32_t>(value.kind));
    return name ? std::string(*name) : std::to_string(static_cast<int>(value.kind));
}

bool isError(const PlantReading& reading, std::uint32_t errorClass, std::uint32_t errorCode)
{
    return reading.outcome == PlantReading::Outcome::Error && reading.errorClass == errorClass &&
           reading.errorCode == errorCode;
}

} // namespace

std::string valueText(const Value& value)
{
    switch (value.kind) {
    case Value::Kind::Null:
        return "Null";
    case Value::Kind::Boolean:
        return value.number != 0 ? "true" : "false";
    case Value::Kind::Unsigned:
    case Value::Kind::Enumerated:
        return std::to_string(value.number);
    case Value::Kind::Signed:
        return std::to_string(signedOf(value.octets));
    case Value::Kind::Real:
        return value.octets.size() == 4
                   ? shortest(std::bit_cast<float>(static_cast<std::uint32_t>(bigEndian(value.octets))))
                   : "?";
    case Value::Kind::Double:
        return value.octets.size() == 8 ? shortest(std::bit_cast<double>(bigEndian(value.octets))) : "?";
    case Value::Kind::OctetString: {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string text;
        for (std::size_t i = 0; i < value.octets.size() && text.size() < kShownCharacters; ++i) {
            if (i > 0) text += ' ';
            text += kHex[value.octets[i] >> 4];
            text += kHex[value.octets[i] & 0x0F];
        }
        return text.size() < 3 * value.octets.size() - 1 ? text + "..." : text;
    }
    case Value::Kind::CharacterString: {
        std::string shown = value.text;
        if (shown.size() > kShownCharacters) {
            std::size_t cut = kShownCharacters;
            // Not inside a character of several octets.
            while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
            shown = shown.substr(0, cut) + "...";
        }
        return "\"" + shown + "\"";
    }
    case Value::Kind::BitString: {
        std::string bits;
        for (bool bit : value.bits) bits += bit ? '1' : '0';
        return bits;
    }
    case Value::Kind::Date:
        if (value.octets.size() != 4) return "?";
        return part(value.octets[0], false, 1900) + "-" + part(value.octets[1], true) + "-" +
               part(value.octets[2], true);
    case Value::Kind::Time:
        if (value.octets.size() != 4) return "?";
        return part(value.octets[0], true) + ":" + part(value.octets[1], true) + ":" + part(value.octets[2], true) +
               "." + part(value.octets[3], true);
    case Value::Kind::ObjectIdentifier:
        return objectLabel(value.object);
    }
    return {};
}

std::uint32_t valueSize(const Value& value)
{
    switch (value.kind) {
    case Value::Kind::Null:
        return 0;
    case Value::Kind::Boolean:
        return 1;
    case Value::Kind::Unsigned:
    case Value::Kind::Enumerated:
        return unsignedOctets(value.number);
    case Value::Kind::Signed:
        return signedOctets(signedOf(value.octets));
    case Value::Kind::CharacterString:
    case Value::Kind::BitString:
        // Past the character set, or the count of unused bits.
        return value.octets.empty() ? 0 : static_cast<std::uint32_t>(value.octets.size() - 1);
    default:
        return static_cast<std::uint32_t>(value.octets.size());
    }
}

std::string valueSummary(const Value& value)
{
    return valueText(value) + " (" + tagName(value) + ")";
}

Message readingMessage(const PlantReading& reading)
{
    using O = PlantReading::Outcome;
    switch (reading.outcome) {
    case O::NotAsked:
    case O::Answered:
        return {};
    case O::Error: {
        const std::string name = errorName(reading.errorClass, reading.errorCode);
        if (isError(reading, kErrorClassObject, kErrorUnknownObject)) return {{Text::PlantNoObject, name}};
        if (isError(reading, kErrorClassProperty, kErrorUnknownProperty)) return {{Text::PlantNoProperty, name}};
        return {{Text::PlantRefused, name}};
    }
    case O::Rejected:
        return {{Text::PlantRejected, rejectName(reading.reason)}};
    case O::Aborted:
        return {{Text::PlantAborted, abortName(reading.reason)}};
    case O::RouterRejected:
        return {{Text::PlantRouterRejected, networkRejectName(reading.reason)}};
    case O::NoAnswer:
        return {{Text::PlantNoAnswer}};
    case O::Skipped:
        return {{reading.reason != 0 ? Text::PlantSkippedRouter : Text::PlantSkippedSilent}};
    case O::Malformed:
        return {{Text::PlantMalformed, reading.detail}};
    case O::SendFailed:
        return {{Text::PlantSendFailed, reading.detail}};
    }
    return {};
}

PlantFinding assessAnswer(const PlantExpectation& expected, const PlantAnswer& answer)
{
    PlantFinding finding;
    const PlantReading& reading = answer.value;
    using O = PlantReading::Outcome;
    finding.answered = reading.outcome == O::Answered || reading.outcome == O::Error ||
                       reading.outcome == O::Rejected || reading.outcome == O::Aborted;
    if (reading.outcome != O::Answered) {
        finding.problems.push_back(readingMessage(reading));
        return finding;
    }
    if (reading.values.size() != 1) {
        finding.problems.push_back(
            {{Text::PlantNotOneValue, std::to_string(reading.values.size()), Text::PlantNotOneValueEnd}});
        return finding;
    }
    const Value& value = reading.values.front();
    finding.value = value;
    const auto tag = static_cast<std::uint8_t>(value.kind);
    // Writing Null gives a priority back: the device's value is of another tag then.
    const bool relinquish = expected.write && expected.dataType == static_cast<std::uint8_t>(DataType::Null);
    const bool tagDiffers = expected.write && !relinquish && tag != expected.dataType;
    if (tagDiffers) {
        const auto dataType = codeName(dataTypeNames(), expected.dataType);
        finding.problems.push_back(
            {{Text::PlantDataType, dataType ? std::string(*dataType) : std::to_string(expected.dataType),
              Text::PlantDataTypeDiffers, tagName(value)}});
    }
    if (const std::uint32_t size = valueSize(value); !relinquish && !tagDiffers && size > expected.numBytes) {
        finding.problems.push_back({{Text::PlantNumByte, std::to_string(expected.numBytes), Text::PlantTooSmall,
                                     tagName(value) + ", " + std::to_string(size), Text::PlantBytes}});
    }
    if (answer.priorityArray && expected.priority >= 1 && expected.priority <= 16) {
        const PlantReading& array = *answer.priorityArray;
        // An object answers for its priority array exactly when it has one.
        if (array.outcome == O::Error) {
            finding.problems.push_back(
                {{Text::PlantPriority, std::to_string(expected.priority), Text::PlantNotCommandable}});
        } else if (array.outcome != O::Answered) {
            Message unknown{{Text::PlantCommandableUnknown}};
            const Message why = readingMessage(array);
            unknown.parts.insert(unknown.parts.end(), why.parts.begin(), why.parts.end());
            finding.problems.push_back(std::move(unknown));
        }
    }
    return finding;
}

} // namespace tessera
