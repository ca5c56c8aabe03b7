#include "core/base/file_names.h"

#include <gtest/gtest.h>

#include "test_folder.h"

namespace tessera {
namespace {

TEST(FileNames, AFixedNameIsFoundInAnyLetterCaseAndTwoSpellingsAreRefused)
{
    TestFolder folder;
    const auto asked = folder.path() / "BACnet_Master_Access.xml";
    EXPECT_EQ(findNameInAnyCase(asked).path, asked) << "a new file takes the name asked for";

    const auto copied = folder.write("BACNET_MASTER_ACCESS.XML", "x");
    const FoundName found = findNameInAnyCase(asked);
    EXPECT_FALSE(found.clash);
    EXPECT_EQ(found.path.filename(), copied.filename());
    EXPECT_EQ(findNameInAnyCase(folder.path() / "Bacnet_master_access.XML").path.filename(), copied.filename());
    // Only ASCII letters fold: the fixed names are ASCII.
    folder.write("\xC3\x84.xml", "x");
    EXPECT_EQ(findNameInAnyCase(folder.path() / "\xC3\xA4.xml").path, folder.path() / "\xC3\xA4.xml");

#ifndef _WIN32
    folder.write("BACnet_Master_Access.xml", "y");
    const FoundName clash = findNameInAnyCase(asked);
    ASSERT_TRUE(clash.clash);
    EXPECT_EQ(clash.clash->file, asked);
    EXPECT_EQ(clash.clash->reason, "BACNET_MASTER_ACCESS.XML and BACnet_Master_Access.xml: names that differ only "
                                   "in letter case, so which file is meant is not clear; keep one of them");
#endif
}

} // namespace
} // namespace tessera
