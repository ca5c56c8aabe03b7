#include "core/configuration/configuration_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "configuration_writer.h"
#include "core/bacnet/request_columns.h"
#include "core/can/frame_columns.h"
#include "core/configuration/configuration_check.h"
#include "core/configuration/stored_tables.h"
#include "core/language/string_table.h"
#include "test_folder.h"

namespace tessera {
namespace {

using testing::Attributes;

std::string fileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A read request of NByte bytes for the given object type, its Position to be placed.
ImportedRow readRow(const char* instance, std::uint32_t bytes, std::size_t source)
{
    ImportedRow row;
    row.table = StoredTable::BacnetRead;
    row.cells.resize(kReadRequestColumns.size());
    const auto set = [&row](ReadColumn column, std::string text) { row.cells[columnIndex(column)] = std::move(text); };
    set(ReadColumn::Enable, "Y");
    set(ReadColumn::Address, "10.0.0.9");
    set(ReadColumn::ObjectType, "Analog Input");
    set(ReadColumn::Instance, instance);
    set(ReadColumn::Property, "Present Value (85)");
    set(ReadColumn::NumByte, std::to_string(bytes));
    set(ReadColumn::EnableDestination, "N");
    set(ReadColumn::PollTime, "1000");
    set(ReadColumn::MaxError, "0");
    set(ReadColumn::StartBit, "0");
    row.bytes = bytes;
    row.positionColumns = {columnIndex(ReadColumn::Position)};
    row.source = source;
    return row;
}

// A receive frame of eight data bytes whose signals lie in bytes 2, 3 and 6.
ImportedRow frameRow(std::size_t source)
{
    ImportedRow row;
    row.table = StoredTable::CanReceive;
    row.cells.resize(kReceiveFrameColumns.size());
    const auto set = [&row](std::size_t column, std::string text) { row.cells[column] = std::move(text); };
    set(columnIndex(ReceiveColumn::Enable), "Y");
    set(columnIndex(ReceiveColumn::CobId), "0x181");
    set(columnIndex(ReceiveColumn::CanType), std::string(kCanType11Bits));
    set(columnIndex(ReceiveColumn::Dim), "8");
    set(columnIndex(ReceiveColumn::TimeOut), "0");
    const std::size_t byte1 = columnIndex(ReceiveColumn::Byte1);
    for (std::size_t n = 0; n < kFrameDataBytes; ++n) set(byte1 + n, "None");
    row.bytes = 3;
    row.positionColumns = {byte1 + 1, byte1 + 2, byte1 + 5};
    row.source = source;
    return row;
}

class ConfigurationImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::writeText(files.parGen, testing::elementsXml("Par_Gen", {{"BACnet_Master_Type", "0"}}));
        // A read at 10..13 and a transmit frame byte at 20: the new values fill the gaps around them.
        testing::writeText(files.bacnetAccess, testing::accessXml({readAt("10")}, {}));
        testing::writeText(files.canSend, testing::rowsXml("Transmit_Frames", {{{"Enable", "Y"},
                                                                                {"COBID", "0x201"},
                                                                                {"CAN_Type", "2.0A (11 bits)"},
                                                                                {"Dim", "1"},
                                                                                {"OnChange", "Y"},
                                                                                {"OnTimer", "N"},
                                                                                {"Time", "0"},
                                                                                {"Byte1", "20"}}}));
    }

    static Attributes readAt(const char* position)
    {
        return {{"Enable", "Y"},
                {"IP_Address_Slave_ID", "10.0.0.1"},
                {"Object_Type", "Analog Input"},
                {"Instance", "1"},
                {"Property", "Present Value (85)"},
                {"NumByte", "4"},
                {"Enable_Destination", "N"},
                {"PollTime", "1000"},
                {"MaxError", "0"},
                {"Position", position},
                {"StartBit", "0"}};
    }

    ConfigurationImport import(const std::vector<ImportedRow>& rows, const ImportOptions& options = {})
    {
        const ConfigurationLock lock = lockConfiguration(folder.path());
        return importIntoConfiguration(files, lock, rows, options);
    }

    TestFolder folder;
    ConfigurationFiles files = ConfigurationFiles::in(folder.path());
};

// Rows for two files: each new value in the lowest gap of the bytes the
// configuration uses that holds it whole, a frame's signal bytes together
// and in frame order, both files written.
TEST_F(ConfigurationImportTest, RowsOfTwoFilesFillTheGapsAndBothFilesAreWritten)
{
    const ConfigurationImport imported =
        import({readRow("7", 4, 0), frameRow(1), readRow("8", 1, 2), readRow("9", 4, 3)});
    ASSERT_EQ(imported.outcome, ConfigurationImport::Outcome::Written);
    EXPECT_EQ(imported.written, (std::vector<std::filesystem::path>{files.bacnetAccess, files.canReceive}));

    const StoredTableLoad reads = loadStoredTable(files, StoredTable::BacnetRead);
    EXPECT_EQ(reads.table.cell(1, ReadColumn::Position), "0");
    EXPECT_EQ(reads.table.cell(2, ReadColumn::Position), "7");
    EXPECT_EQ(reads.table.cell(2, ReadColumn::Instance), "8");
    // 8 and 9 are too few for four bytes: the value goes past the read at 10..13.
    EXPECT_EQ(reads.table.cell(3, ReadColumn::Position), "14");
    const StoredTableLoad frames = loadStoredTable(files, StoredTable::CanReceive);
    std::vector<std::string> bytes;
    for (std::size_t n = 0; n < kFrameDataBytes; ++n)
        bytes.push_back(frames.table.cell(0, columnIndex(ReceiveColumn::Byte1) + n));
    EXPECT_EQ(bytes, (std::vector<std::string>{"None", "4", "5", "None", "None", "6", "None", "None"}));
    EXPECT_EQ(formatMessage(valuePositionsMessage(imported.added.placed), StringTable()), "values at 0..7 and 14..17");
    EXPECT_TRUE(configurationProblems(files, StringTable()).empty());
}

// Nothing is written when a row does not fit, a check refuses a table, or
// the caller stops before the writing; the files stay as they were.
TEST_F(ConfigurationImportTest, NothingIsWrittenWhenARowDoesNotFitACheckRefusesOrTheCallerStops)
{
    const std::string before = fileText(files.bacnetAccess);
    ImportedRow refused = readRow("7", 4, 0);
    refused.cells[columnIndex(ReadColumn::PollTime)] = "-1";
    ImportOptions stop;
    stop.beforeWriting = [](const ImportedRowsAdded& added) { return added.rows[StoredTable::BacnetRead] == 0; };
    const struct {
        const char* name;
        std::vector<ImportedRow> rows;
        ImportOptions options;
        ConfigurationImport::Outcome outcome;
    } cases[] = {
        {"past position 1439",
         {readRow("7", 4, 0), readRow("8", 1500, 1)},
         {},
         ConfigurationImport::Outcome::NotAllAdded},
        {"a poll time the check refuses", {refused}, {}, ConfigurationImport::Outcome::Refused},
        {"the caller stops", {readRow("7", 4, 0)}, stop, ConfigurationImport::Outcome::Stopped},
    };
    for (const auto& c : cases) {
        const ConfigurationImport imported = import(c.rows, c.options);
        EXPECT_EQ(imported.outcome, c.outcome) << c.name;
        EXPECT_EQ(fileText(files.bacnetAccess), before) << c.name;
        EXPECT_FALSE(std::filesystem::exists(files.canReceive)) << c.name;
    }
    ImportOptions some;
    some.allOrNothing = false;
    const ConfigurationImport partly = import({readRow("7", 4, 0), readRow("8", 1500, 1)}, some);
    EXPECT_EQ(partly.outcome, ConfigurationImport::Outcome::Written);
    EXPECT_EQ(partly.added.sourcesNotAdded, 1u);
}

// Rows past a table's 512 would be lost by writing its file back: only the
// files that take rows are refused for them.
TEST_F(ConfigurationImportTest, RowsPastTheTablesRoomRefuseOnlyTheFilesThatTakeRows)
{
    std::vector<Attributes> many(kTableRows + 2, readAt("0"));
    testing::writeText(files.bacnetAccess, testing::accessXml(many, {}));
    const ConfigurationImport refused = import({readRow("7", 4, 0)});
    EXPECT_EQ(refused.outcome, ConfigurationImport::Outcome::RowsBeyond);
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_EQ(formatMessage(refused.problems[0], StringTable()),
              "2 rows of the BACnet Read section beyond the table's 512 were not loaded; OK stores only the rows "
              "shown.");
    EXPECT_EQ(import({frameRow(0)}).outcome, ConfigurationImport::Outcome::Written);
}

} // namespace
} // namespace tessera
