#include <gtest/gtest.h>

#include <cstddef>

#include "cli/parser_arena.h"
#include "configuration_writer.h"
#include "core/image/bank_compiler.h"
#include "core/tables/configuration_files.h"
#include "test_folder.h"

namespace tessera::cli {
namespace {

// The largest configuration's documents take about 2 MB: compiled with all of
// them in the region, and with a region too small that the rest comes from
// the ordinary allocator, the banks are byte for byte the same.
TEST(ParserArena, TheBanksAreTheSameInTheRegionAndBeyondIt)
{
    TestFolder folder;
    testing::writeFullConfiguration(folder.path(), 512);
    const ConfigurationFiles files = ConfigurationFiles::in(folder.path());
    const CompileResult ordinary = compileBanks(files);
    ASSERT_TRUE(ordinary.compiled());

    for (const std::size_t capacity : {kParserArenaCapacity, std::size_t{300} << 10}) {
        SCOPED_TRACE(capacity);
        ASSERT_TRUE(useParserArena(capacity));
        const CompileResult inRegion = compileBanks(files);
        stopParserArena();
        ASSERT_TRUE(inRegion.compiled());
        EXPECT_TRUE(inRegion.bank1 == ordinary.bank1);
        EXPECT_TRUE(inRegion.bank2 == ordinary.bank2);
    }
}

} // namespace
} // namespace tessera::cli
