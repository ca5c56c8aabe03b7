#include "core/base/io_error.h"

#include <gtest/gtest.h>

#include "core/language/check_failure.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"

namespace tessera {
namespace {

TEST(IoError, NamesTheFileOnceThenTheReasonAndAParsersOffset)
{
    EXPECT_EQ(formatIoError({"/home/x/LANGUAGE/Deutsch.lng", "Input/output error", {}}),
              "/home/x/LANGUAGE/Deutsch.lng: Input/output error");
    EXPECT_EQ(formatIoError({"ParGen.xml", "Start-end tags mismatch", std::size_t{42}}),
              "ParGen.xml: Start-end tags mismatch at offset 42");
    EXPECT_EQ(formatIoReason({"ParGen.xml", "Start-end tags mismatch", std::size_t{0}}),
              "Start-end tags mismatch at offset 0");
}

TEST(Message, JoinsEntriesAndLiteralsWithoutSeparatorsInTheCurrentLanguage)
{
    StringTable strings;
    const CheckFailure failure{4, 2, Message{{Text::ReceiveCobIdTitle, std::string("4"), Text::ProjectNotValid}}};
    EXPECT_EQ(formatCheckFailure(failure, strings), "CobID4Error! Project not Valid");
    strings.set(18, "Fehler");
    EXPECT_EQ(formatMessage(failure.message, strings), "CobID4Fehler");
}

} // namespace
} // namespace tessera
