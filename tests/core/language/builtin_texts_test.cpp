#include "core/language/builtin_texts.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera {
namespace {

TEST(BuiltinTexts, AreSortedAndInsideTheTable)
{
    int previous = -1;
    for (const BuiltinText& builtin : builtinTexts()) {
        EXPECT_GT(builtin.entry, previous) << "entry " << builtin.entry << " out of order or twice";
        EXPECT_LT(builtin.entry, StringTable::kSize);
        EXPECT_FALSE(builtin.text.empty()) << "entry " << builtin.entry;
        previous = builtin.entry;
    }
}

// The blanks of these texts are seen on screen, where they meet other texts.
TEST(BuiltinTexts, TextsWithMeaningfulBlanksAreExact)
{
    const StringTable table;
    const struct {
        int entry;
        const char* text;
    } cases[] = {
        {9, "None Configuration Opened "},
        {11, "Opened Configuration of the Converter : "},
        {304, "Selected Language : "},
        {305, "Page "},
        {306, " / "},
        {316, "Do you want to change the Language from "},
        {317, " to "},
        {318, "?"},
        {404, " BACnet Type "},
        {406, " BACnet "},
        {413, " BACnet "},
        {444, " Ethernet Update "},
        {462, " CAN "},
        {637, "Error in Read, row "},
        {646, "Error in Write, row "},
        {654, "!! NByte must be between 0 and "},
        {658, "!! Data Type is not correct. Aspected Data Type is "},
        {1044, "Error row "},
        {1050, " or None"},
        {1147, "Error row "},
        {1153, " or None"},
        {2301, "Insert the IP Address of "},
        // Texts shown as they stand, misspellings included.
        {202, "List of Avaliable Configurations"},
        {645, "!! Max Err must be between 0 and 655535"},
        {657, "Select the BACnet Type in the \"Set Communication\" section"},
        {671, "!! Destination Lenght must be 1 or 2 or 6"},
        {1031, "Select the Type of CAN for each CAN Frame (2.0A 11 bits of CobID or 2.0B 29 bits of CobID"},
        {1042, "Insert the position of DeviceNet array where put the byte 8 of CAN frame"},
        {1138, "Insert the position of DeviceNet array to place in byte 1 of CAN frame"},
        // Save one, which named the update window's link wrongly in its caption.
        {2300, "Update Firmware from Ethernet (UDP)"},
    };
    for (const auto& c : cases) EXPECT_EQ(table.text(c.entry), c.text) << "entry " << c.entry;
}

TEST(BuiltinTexts, MessagesJoinToTheirKnownWording)
{
    const StringTable t;
    EXPECT_EQ(t.text(637) + "3" + t.text(638), "Error in Read, row 3!! IP Address is not correct");
    EXPECT_EQ(t.text(646) + "2" + t.text(658) + "Real",
              "Error in Write, row 2!! Data Type is not correct. Aspected Data Type is Real");
    EXPECT_EQ(t.text(646) + "2" + t.text(654) + "4", "Error in Write, row 2!! NByte must be between 0 and 4");
    EXPECT_EQ(t.text(1044) + "4" + t.text(1045), "Error row 4!! CobID must be between 0 and 2047");
    EXPECT_EQ(t.text(1044) + "2" + t.text(1051) + "1439" + t.text(1050),
              "Error row 2!! Byte2 must be between 0 and 1439 or None");
    EXPECT_EQ(t.text(1147) + "1" + t.text(1160) + "1439" + t.text(1153),
              "Error row 1!! Byte8 must be between 0 and 1439 or None");
    EXPECT_EQ(t.text(1147) + "3" + t.text(1151), "Error row 3!! Time must be between 0 and 100000000 milliseconds");
    EXPECT_EQ(t.text(713) + "4" + t.text(714), "Error line 4!! The Variable is only in read");
    EXPECT_EQ(t.text(636) + "7", "Are you sure to delete the Row number 7");
    EXPECT_EQ(t.text(316) + "English" + t.text(317) + "Deutsch" + t.text(318),
              "Do you want to change the Language from English to Deutsch?");
    EXPECT_EQ(t.text(305) + "2" + t.text(306) + "3", "Page 2 / 3");
}

TEST(BuiltinTexts, EntriesWithoutTextHoldOneBlank)
{
    const StringTable table;
    for (int entry : {7,   8,   22,  23,  25,  27,  39,  40,   45,   50,   99,   108,  205,
                      322, 419, 442, 660, 661, 698, 727, 1062, 1165, 2299, 2322, 2404, 2699}) {
        EXPECT_EQ(table.text(entry), " ") << "entry " << entry;
    }
    int blanks = 0;
    for (int entry = 0; entry < StringTable::kSize; ++entry) blanks += table.text(entry) == " " ? 1 : 0;
    EXPECT_EQ(blanks, StringTable::kSize - static_cast<int>(builtinTexts().size()));
}

// A language file cannot carry these: "¶" and "/#/" end the text and a line
// break ends the line, so a template holding them would not read back.
TEST(BuiltinTexts, HoldNothingALanguageFileCannotCarry)
{
    for (const BuiltinText& builtin : builtinTexts()) {
        const std::string_view text = builtin.text;
        EXPECT_EQ(text.find("\xC2\xB6"), std::string_view::npos) << "entry " << builtin.entry;
        EXPECT_EQ(text.find("/#/"), std::string_view::npos) << "entry " << builtin.entry;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string_view::npos) << "entry " << builtin.entry;
    }
}

TEST(BuiltinTexts, EveryNamedEntryHasAnEnglishText)
{
    const StringTable table;
    for (Text entry : kNamedTexts) {
        EXPECT_NE(table.text(entry), " ") << "entry " << static_cast<int>(entry);
        EXPECT_FALSE(table.text(entry).empty()) << "entry " << static_cast<int>(entry);
    }
}

TEST(BuiltinTexts, OurOwnMessagesReadWithTheirParts)
{
    const StringTable t;
    EXPECT_EQ(t.text(Text::ConfigurationFolderMissing) + "/x/PROJECTS/PLANT",
              "Error! The folder of the configuration no longer exists: /x/PROJECTS/PLANT");
    EXPECT_EQ("3" + t.text(Text::IgnoredCanFrames), "3 enabled CAN frames beyond the table's 1024 were ignored.");
    EXPECT_EQ("88" + t.text(Text::TransmitRowsNotLoaded),
              "88 rows of the file beyond the table's 512 were not loaded; OK stores only the rows shown.");
    EXPECT_EQ("2" + t.text(Text::PastedValuesRefused),
              "2 pasted values were not taken: a check box takes only Y or N, a list only one of its items.");
}

TEST(StringTable, FillDefaultTextsUndoesEveryChange)
{
    StringTable table;
    table.set(17, "Aktualisieren");
    table.set(2699, "x");
    table.set(2700, "ignored");
    table.set(-1, "ignored");
    EXPECT_EQ(table.text(17), "Aktualisieren");
    EXPECT_EQ(table.text(2700), "");
    EXPECT_EQ(table.text(-1), "");
    table.fillDefaultTexts();
    EXPECT_EQ(table, StringTable());
    EXPECT_EQ(table.text(17), "&Update Device");
}

} // namespace
} // namespace tessera
