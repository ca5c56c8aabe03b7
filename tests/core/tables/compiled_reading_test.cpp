#include "core/tables/compiled_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/configuration/stored_tables.h"

namespace tessera {
namespace {

// Every column whose missing attribute the compiler reads otherwise than the
// window shows it: the window's load must be refused by the file check there.
TEST(CompiledReading, OnlyATransmitFramesMissingOnChangeReadsOtherwiseThanTheWindowShowsIt)
{
    std::vector<std::string> differing;
    for (StoredTable id : kStoredTables) {
        const StoredTableDescriptor& table = storedTable(id);
        for (const ColumnSpec& column : table.columns) {
            if (!column.attribute || column.missingTextFor) continue;
            if (!readsAlikeWhenMissing(column.compiled, column.missingText)) {
                differing.push_back(std::string(storedTableName(id)) + " " + column.attribute);
            }
        }
    }
    EXPECT_EQ(differing, std::vector<std::string>{"transmit OnChange"});
}

TEST(CompiledReading, EnableRulesOfRequestsAndFrames)
{
    const CompiledReading& request = storedTable(StoredTable::BacnetRead).columns[1].compiled;
    const CompiledReading& frame = storedTable(StoredTable::CanReceive).columns[1].compiled;
    const struct {
        std::optional<std::string_view> enable;
        bool request;
        bool frame;
    } cases[] = {
        {"Y", true, true},     {std::nullopt, true, true}, {"", true, false},   {"N", false, false},
        {" n ", false, false}, {"y", true, false},         {" Y", true, false}, {"yes", true, false},
    };
    for (const auto& c : cases) {
        const std::string shown(c.enable.value_or("(missing)"));
        EXPECT_EQ(compiledRow(request, c.enable), c.request) << shown;
        EXPECT_EQ(compiledRow(frame, c.enable), c.frame) << shown;
    }
}

TEST(CompiledReading, IntegersTakeTheirFallbackAndFlagsTheirMatch)
{
    EXPECT_EQ(compiledInteger(integerField(1000, 32), std::nullopt), 1000);
    EXPECT_EQ(compiledInteger(integerField(1000, 32), ""), 1000);
    EXPECT_EQ(compiledInteger(integerField(1000, 32), " 0x10"), 16);
    EXPECT_EQ(compiledInteger(integerField(1000, 32), "12 "), 1000);
    using M = CompiledReading::Match;
    EXPECT_TRUE(compiledFlag(flagField("Y", M::TrimmedAnyCase), " y "));
    EXPECT_FALSE(compiledFlag(flagField("Y", M::Exact), " Y"));
    EXPECT_TRUE(compiledFlag(flagField("2.0B (29 bits)", M::Trimmed), " 2.0B (29 bits) "));
    EXPECT_FALSE(compiledFlag(flagField("2.0B (29 bits)", M::Trimmed), "2.0b (29 bits)"));
    EXPECT_FALSE(compiledFlag(flagField("Y", M::TrimmedAnyCase), std::nullopt));
}

} // namespace
} // namespace tessera
