#include "core/exchange/table_exchange.h"

#include <gtest/gtest.h>

#include "core/bacnet/request_columns.h"
#include "core/base/atomic_file.h"
#include "core/can/frame_columns.h"
#include "core/exchange/csv_text.h"
#include "test_folder.h"

namespace tessera {
namespace {

const ExchangeTable kReceive{kReceiveFrameColumns, static_cast<std::size_t>(ReceiveColumn::CobId)};
const ExchangeTable kTransmit{kTransmitFrameColumns, static_cast<std::size_t>(TransmitColumn::CobId)};
const ExchangeTable kRead{kReadRequestColumns, static_cast<std::size_t>(ReadColumn::Address),
                          static_cast<std::size_t>(ReadColumn::Address)};

const std::vector<StringTable>& english()
{
    static const std::vector<StringTable> languages(1);
    return languages;
}

void setRow(TextTable& table, std::size_t row, const std::vector<std::string>& cells)
{
    for (std::size_t column = 0; column < cells.size(); ++column) table.setCell(row, column + 1, cells[column]);
}

// What the window does with an import: the changes applied to the table.
TextTable imported(TextTable table, const ExchangeTable& definition, const std::string& csvBytes,
                   ImportMode mode = ImportMode::Replace, std::span<const StringTable> languages = english())
{
    const TableImport result = importTable(parseCsv(decodeCsvBytes(csvBytes)), definition, languages);
    EXPECT_FALSE(result.refusal.has_value()) << formatMessage(*result.refusal, StringTable());
    for (const CellChange& change : planImport(table, definition, result.rows, mode).changes) {
        table.setCell(change.row, change.column, change.text);
    }
    return table;
}

std::string exported(const TextTable& table, const ExchangeTable& definition)
{
    return formatCsv(exportTable(table, definition, exchangeTitles(definition, StringTable())));
}

TEST(CsvText, QuotesOnlyWhereNeededAndReadsBackWhatItWrote)
{
    const CellBlock block = {{"plain", " leading blank", "semi;colon", "say \"hi\"", "two\r\nlines", ""},
                             {"Küche", "", "a,b", "\ttab", "end "}};
    const std::string bytes = formatCsv(block);
    EXPECT_EQ(bytes, "\xEF\xBB\xBFplain; leading blank;\"semi;colon\";\"say \"\"hi\"\"\";\"two\r\nlines\";\r\n"
                     "Küche;;a,b;\ttab;end \r\n");
    EXPECT_EQ(parseCsv(decodeCsvBytes(bytes)), block);
}

TEST(CsvText, DecodesWhatSpreadsheetsSave)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF\xC3\xBC", "\xC3\xBC"},
        {"UTF-8 without one", "\xC3\xBC\xE2\x82\xAC", "\xC3\xBC\xE2\x82\xAC"},
        {"Windows-1252 when not UTF-8", "K\xFC\x80", "K\xC3\xBC\xE2\x82\xAC"},
        {"UTF-16LE with its mark", std::string("\xFF\xFE\xFC\x00", 4), "\xC3\xBC"},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeCsvBytes(c.bytes), c.text) << c.name;
}

TEST(CsvText, OtherListSeparatorsOfTheFirstLineAreFollowed)
{
    EXPECT_EQ(parseCsv("a,b\n\"c;d\",e\n"), (CellBlock{{"a", "b"}, {"c;d", "e"}}));
    EXPECT_EQ(parseCsv("a\tb\r\n"), (CellBlock{{"a", "b"}}));
    EXPECT_EQ(parseCsv("a;b,c\rd;e\r\n\r\n"), (CellBlock{{"a", "b,c"}, {"d", "e"}, {""}}));
}

TEST(TableExchange, RoundTripKeepsOddTextsAndEveryRowInUse)
{
    TextTable table = makeTable(kReceiveFrameColumns);
    setRow(table, 0, {"Y", "0x181", "2.0A (11 bits)", "2", "0", "10", "None", "", "", "", "", "", "", "a;b \"c\""});
    setRow(table, 1, {"y", " 386", "2.0B (29 bits)", "8", "", "5000", "", "", "", "", "", "", "", "  Küche"});
    // A row typed below an empty one is stored by OK, so it travels too.
    setRow(table, 3, {"N", "7", "", "", "", "", "", "", "", "", "", "", "", "line\nbreak"});
    const TextTable back = imported(makeTable(kReceiveFrameColumns), kReceive, exported(table, kReceive));
    // OK stores the rows in use without the gaps, and so does the export.
    TextTable expected = table;
    setRow(expected, 2, {"N", "7", "", "", "", "", "", "", "", "", "", "", "", "line\nbreak"});
    resetRow(expected, kReceiveFrameColumns, 3);
    EXPECT_EQ(back, expected);
}

TEST(TableExchange, ASpreadsheetsFileImports)
{
    // Windows-1252 without a byte-order mark, CR LF, a trailing empty column,
    // an empty line, the way a spreadsheet saves a sheet as CSV.
    const auto bytes = readWholeFile(std::filesystem::path(TESSERA_TEST_DATA) / "spreadsheet_receive.csv");
    ASSERT_TRUE(bytes.has_value());
    const TextTable table = imported(makeTable(kReceiveFrameColumns), kReceive, *bytes);
    EXPECT_EQ(table.cell(0, ReceiveColumn::CobId), "0x181");
    EXPECT_EQ(table.cell(0, ReceiveColumn::Mnemonic), "Küche Temperatur");
    EXPECT_EQ(table.cell(1, ReceiveColumn::Enable), "N");
    EXPECT_EQ(table.cell(1, ReceiveColumn::Byte1), "12");
    EXPECT_EQ(table.cell(1, ReceiveColumn::Mnemonic), "Raum 3; Lüftung \"Süd\"");
    EXPECT_EQ(table.cell(2, ReceiveColumn::CobId), "0x1FFFFFFF");
    EXPECT_EQ(table.cell(2, static_cast<std::size_t>(ReceiveColumn::Byte1) + 7), "27");
    EXPECT_EQ(table.cell(2, ReceiveColumn::Mnemonic), "  Außen, 5 °C");
    EXPECT_EQ(rowsInUse(table, kReceive.keyColumn), 3u);
}

TEST(TableExchange, TitlesInAnyLanguageAnyOrderAndMissingColumnsTakeTheFilesDefaults)
{
    TestFolder folder;
    folder.write("Deutsch.lng", "STR1110 = Kennung\nSTR1114 = AufTimer\nSTR1124 = Beschreibung\n");
    const std::vector<StringTable> languages = titleLanguages(folder.path());
    ASSERT_EQ(languages.size(), 2u);
    // OnChange, Type and Time are not in the file: a stored row without them
    // would load "Y", "2.0A (11 bits)" and, sent on timer, "0".
    const TextTable table = imported(makeTable(kTransmitFrameColumns), kTransmit,
                                     " beschreibung ;KENNUNG;AufTimer;Dimension\nPumpe;0x201;Y;2\nLicht;0x202;N;1\n",
                                     ImportMode::Replace, languages);
    EXPECT_EQ(table.cell(0, TransmitColumn::CobId), "0x201");
    EXPECT_EQ(table.cell(0, TransmitColumn::Mnemonic), "Pumpe");
    EXPECT_EQ(table.cell(0, TransmitColumn::Enable), "Y");
    EXPECT_EQ(table.cell(0, TransmitColumn::OnChange), "Y");
    EXPECT_EQ(table.cell(0, TransmitColumn::CanType), "2.0A (11 bits)");
    EXPECT_EQ(table.cell(0, TransmitColumn::Time), "0");
    EXPECT_EQ(table.cell(1, TransmitColumn::Time), "");
    EXPECT_EQ(table.cell(1, TransmitColumn::Dim), "1");
}

TEST(TableExchange, WithoutATitleLineTheFieldsGoByPosition)
{
    const TextTable table =
        imported(makeTable(kReceiveFrameColumns), kReceive, "Y;0x10;2.0A (11 bits);1;0;3;;;;;;;;first;;\n");
    EXPECT_EQ(table.cell(0, ReceiveColumn::CobId), "0x10");
    EXPECT_EQ(table.cell(0, ReceiveColumn::Byte1), "3");
    EXPECT_EQ(table.cell(0, ReceiveColumn::Mnemonic), "first");
}

TEST(TableExchange, TheAddressColumnAnswersToBothItsTitles)
{
    for (const char* title : {"IP Address", "Slave ID"}) {
        const TextTable table =
            imported(makeTable(kReadRequestColumns), kRead, std::string(title) + ";Instance\n7;3\n");
        EXPECT_EQ(table.cell(0, ReadColumn::Address), "7") << title;
        EXPECT_EQ(table.cell(0, ReadColumn::Enable), "Y") << title;
        EXPECT_EQ(table.cell(0, ReadColumn::EnableDestination), "N") << title;
    }
}

TEST(TableExchange, FilesThatCannotBeMatchedAreRefusedWithTheReason)
{
    struct Case {
        std::string csv;
        const char* message;
    };
    const Case cases[] = {
        {"CobID;Dimension;Colour;Weight\n1;2;red;3\n",
         "The file cannot be imported: no column of this table has the title \"Colour\""},
        {"CobID;Dimension;CobID\n1;2;3\n", "The file cannot be imported: two of its columns have the title \"CobID\""},
        {"CobID;;Dimension\n1;lost;2\n", "The file cannot be imported: no column of this table has the title \"\""},
        {"CobID;Dimension\n1;2\n3;4;5\n",
         "The file cannot be imported: it holds more values than the table has columns in line 3"},
        // The save would have to cut the text at the NUL.
        {std::string("CobID;Dimension;Mnemonic\n1;2;ok\n3;4;ab") + '\0' + "cd\n",
         "The file cannot be imported: it holds a character no configuration file can keep (NUL, U+FFFE or "
         "U+FFFF) in line 3, field 3"},
    };
    for (const Case& c : cases) {
        const TableImport result = importTable(parseCsv(c.csv), kReceive, english());
        ASSERT_TRUE(result.refusal.has_value()) << c.csv;
        EXPECT_EQ(formatMessage(*result.refusal, StringTable()), c.message);
    }
}

TEST(TableExchange, AppendGoesAfterTheLastRowInUseAndCountsWhatDoesNotFit)
{
    TextTable table = makeTable(kReceiveFrameColumns);
    setRow(table, 0, {"Y", "1"});
    setRow(table, 2, {"Y", "3"});
    const TableImport file = importTable(parseCsv("CobID\n10\n11\n"), kReceive, english());

    const ImportPlan append = planImport(table, kReceive, file.rows, ImportMode::Append);
    TextTable after = table;
    for (const CellChange& change : append.changes) after.setCell(change.row, change.column, change.text);
    EXPECT_EQ(usedRows(after, kReceive.keyColumn), (std::vector<std::size_t>{0, 2, 3, 4}));
    EXPECT_EQ(after.cell(3, ReceiveColumn::CobId), "10");
    EXPECT_EQ(after.cell(3, ReceiveColumn::TimeOut), "0");
    EXPECT_EQ(append.dropped, 0u);

    setRow(table, kTableRows - 2, {"Y", "510"});
    EXPECT_EQ(planImport(table, kReceive, file.rows, ImportMode::Append).dropped, 1u);

    const ImportPlan replace = planImport(table, kReceive, file.rows, ImportMode::Replace);
    after = table;
    for (const CellChange& change : replace.changes) after.setCell(change.row, change.column, change.text);
    EXPECT_EQ(usedRows(after, kReceive.keyColumn), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(after.cell(2, ReceiveColumn::Enable), "Y");
}

} // namespace
} // namespace tessera
