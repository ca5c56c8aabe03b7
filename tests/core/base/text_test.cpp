#include "core/base/text.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(Text, TrimRemovesEveryControlCharacterAndBlankFromBothEnds)
{
    EXPECT_EQ(trim(" \t\r\n a b \x01\x1f "), "a b");
    EXPECT_EQ(trim(""), "");
    EXPECT_EQ(trim(" \t "), "");
    // Bytes of UTF-8 characters are above 127 and stay.
    EXPECT_EQ(trim(" \xC3\xA9 "), "\xC3\xA9");
}

TEST(Text, CaseInsensitiveComparisonOfNames)
{
    EXPECT_TRUE(sameTextIgnoringCase("PLANT", "Plant"));
    EXPECT_TRUE(sameTextIgnoringCase("", ""));
    EXPECT_FALSE(sameTextIgnoringCase("Plant", "Plant2"));
    EXPECT_FALSE(sameTextIgnoringCase("Plant ", "Plant"));
    EXPECT_EQ(upperCase("Analog Input (0)"), "ANALOG INPUT (0)");
}

} // namespace
} // namespace tessera
