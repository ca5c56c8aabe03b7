#include "core/base/int_conversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tessera {
namespace {

struct Case {
    const char* text;
    std::optional<std::int32_t> expected;
};

TEST(IntConversion, FollowsTheSharedRules)
{
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"010", 10}, // leading zeros are decimal, not octal
        {" +5", 5},  // leading blanks and a plus sign
        {"   -17", -17},
        {"5 ", std::nullopt}, // a trailing blank is not a number
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"1.5", std::nullopt},
        {"abc", std::nullopt},
        {"\t5", std::nullopt}, // only blanks are skipped
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", INT32_MIN},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$ff", 255},
        {"$FF", 255},
        {"x10", 16},
        {"X10", 16},
        {"-$10", -16},
        {"+0x10", 16},
        {"0xFFFFFFFF", -1}, // eight hexadecimal digits are a 32-bit pattern
        {"0x80000000", INT32_MIN},
        {"0x7FFFFFFF", 2147483647},
        {"0x000000001", 1}, // leading zeros do not count against the width
        {"0x100000000", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"0xG", std::nullopt},
        {"0x1F ", std::nullopt},
        {" 0x1F", 31},
        {"00x1F", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tryStrToInt(c.text), c.expected) << "text \"" << c.text << "\"";
    }
}

TEST(IntConversion, FallbackIsReturnedForAnythingThatIsNotANumber)
{
    EXPECT_EQ(strToIntDef("5 ", -1), -1);
    EXPECT_EQ(strToIntDef("", 7), 7);
    EXPECT_EQ(strToIntDef("12", -1), 12);
}

TEST(IntConversion, SixtyFourBitVariantReachesPastThirtyTwoBits)
{
    EXPECT_EQ(tryStrToInt64("4194303"), 4194303);
    EXPECT_EQ(tryStrToInt64("2147483648"), 2147483648LL);
    EXPECT_EQ(tryStrToInt64("4294967295"), 4294967295LL);
    EXPECT_EQ(tryStrToInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(tryStrToInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(tryStrToInt64("0xFFFFFFFFFFFFFFFF"), -1);
    EXPECT_EQ(tryStrToInt64("0xFFFFFFFF"), 4294967295LL);
    EXPECT_EQ(tryStrToInt64("5 "), std::nullopt);
    EXPECT_EQ(strToInt64Def("x", -1), -1);
}

} // namespace
} // namespace tessera
