#include <gtest/gtest.h>

#include "core/bacnet/bacnet_names.h"
#include "core/bacnet_client/plant_findings.h"
#include "core/language/string_table.h"
#include "hex_bytes.h"

namespace tessera {
namespace {

using O = PlantReading::Outcome;

PlantReading valueReading(std::string_view hex)
{
    PlantReading reading;
    reading.outcome = O::Answered;
    reading.values = std::get<std::vector<Value>>(decodeValues(hexBytes(hex)));
    return reading;
}

PlantReading errorReading(std::uint32_t errorClass, std::uint32_t errorCode)
{
    PlantReading reading;
    reading.outcome = O::Error;
    reading.errorClass = errorClass;
    reading.errorCode = errorCode;
    return reading;
}

PlantExpectation reads(std::uint8_t numBytes)
{
    return {false, numBytes, 0, 0};
}

PlantExpectation writes(std::uint8_t numBytes, DataType type, std::uint8_t priority = 0)
{
    return {true, numBytes, static_cast<std::uint8_t>(type), priority};
}

std::string problemsOf(const PlantExpectation& expected, const PlantAnswer& answer)
{
    const StringTable strings;
    std::string text;
    for (const Message& problem : assessAnswer(expected, answer).problems) {
        text += (text.empty() ? "" : " | ") + formatMessage(problem, strings);
    }
    return text;
}

// The device's answers against what the converter does with the value.
TEST(PlantFindings, JudgesTheValueAgainstNByteDataTypeAndPriority)
{
    struct Case {
        const char* what;
        PlantExpectation expected;
        PlantAnswer answer;
        std::string problems;
    };
    const std::optional<PlantReading> hasArray = valueReading("21 10");
    const std::optional<PlantReading> noArray = errorReading(2, 50); // property: not-an-array
    const Case cases[] = {
        {"a Real in 4 bytes", reads(4), {valueReading("44 41 AC 00 00"), {}}, ""},
        {"a Real in 2 bytes",
         reads(2),
         {valueReading("44 41 AC 00 00"), {}},
         "NByte 2 is too small for the value: Real, 4 bytes"},
        {"an unsigned 300 in 1 byte",
         reads(1),
         {valueReading("22 01 2C"), {}},
         "NByte 1 is too small for the value: Unsigned Int, 2 bytes"},
        {"an unsigned 255 in 1 byte", reads(1), {valueReading("21 FF"), {}}, ""},
        {"a signed -128 in 1 byte", reads(1), {valueReading("31 80"), {}}, ""},
        {"a signed 128 in 1 byte",
         reads(1),
         {valueReading("32 00 80"), {}},
         "NByte 1 is too small for the value: Signed Int, 2 bytes"},
        {"a Boolean in 1 byte", reads(1), {valueReading("11"), {}}, ""},
        {"two values",
         reads(4),
         {valueReading("21 01 21 02"), {}},
         "the property holds 2 values, the converter takes one"},
        {"no such object", reads(4), {errorReading(1, 31), {}}, "no such object: object: unknown-object"},
        {"no such property", reads(4), {errorReading(2, 32), {}}, "no such property: property: unknown-property"},
        {"a refused read",
         reads(4),
         {errorReading(2, 27), {}},
         "the device refuses the request: property: read-access-denied"},
        {"a write of the right type", writes(4, DataType::Real, 8), {valueReading("44 00 00 00 00"), hasArray}, ""},
        {"a write of another type",
         writes(4, DataType::UnsignedInt),
         {valueReading("44 00 00 00 00"), {}},
         "Data Type Unsigned Int differs from the device's value: Real"},
        {"a priority without a priority array",
         writes(4, DataType::Real, 8),
         {valueReading("44 00 00 00 00"), noArray},
         "Priority 8 is given, but the object has no priority array: its Present Value is not commandable"},
        // Null gives the priority back: the value read is of the object's own type.
        {"a Null write", writes(1, DataType::Null, 8), {valueReading("44 00 00 00 00"), hasArray}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(problemsOf(c.expected, c.answer), c.problems) << c.what;
}

TEST(PlantFindings, TellsWhetherTheDeviceAnswered)
{
    PlantReading silent;
    silent.outcome = O::NoAnswer;
    EXPECT_FALSE(assessAnswer(reads(4), {silent, {}}).answered);
    EXPECT_TRUE(assessAnswer(reads(4), {errorReading(1, 31), {}}).answered);
    const PlantFinding good = assessAnswer(reads(4), {valueReading("44 41 AC 00 00"), {}});
    EXPECT_TRUE(good.asExpected());
    ASSERT_TRUE(good.value);
    EXPECT_EQ(valueSummary(*good.value), "21.5 (Real)");
}

TEST(PlantFindings, ShowsValuesAsAUserReadsThem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"44 C1 A4 00 00", "-20.5"},
        {"31 FB", "-5"},
        {"91 03", "3"},
        {"10", "false"},
        {"75 05 00 42 6F 69 6C", "\"Boil\""},
        {"A4 7F 01 04 FF", "2027-01-04"},
        {"B4 0D 05 FF FF", "13:05:*.*"},
        {"C4 00 00 00 03", "AI 3"},
        {"82 04 A0", "1010"},
    };
    for (const auto& [hex, text] : cases) {
        const auto values = std::get<std::vector<Value>>(decodeValues(hexBytes(hex)));
        ASSERT_EQ(values.size(), 1u) << hex;
        EXPECT_EQ(valueText(values[0]), text) << hex;
    }
}

} // namespace
} // namespace tessera
