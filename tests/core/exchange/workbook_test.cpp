// Tables as Excel workbooks: what a book written here gives back, and how books
// written by other programs read.
#include <gtest/gtest.h>

#include "core/base/atomic_file.h"
#include "core/can/frame_columns.h"
#include "core/configuration/stored_tables.h"
#include "core/exchange/table_workbook.h"
#include "core/exchange/xlsx_reader.h"
#include "core/exchange/xlsx_writer.h"
#include "core/platform/paths.h"
#include "test_folder.h"

namespace tessera {
namespace {

const std::vector<StringTable>& english()
{
    static const std::vector<StringTable> languages(1);
    return languages;
}

std::string text(const std::optional<Message>& message)
{
    return message ? formatMessage(*message, StringTable()) : std::string();
}

WorkbookContents bookFile(const std::filesystem::path& file)
{
    const FileRead read = readFile(file);
    EXPECT_TRUE(read.read()) << file;
    return readWorkbook(read.bytes);
}

std::filesystem::path testBook(std::string_view name)
{
    return std::filesystem::path(TESSERA_TEST_BOOKS) / name;
}

std::filesystem::path fixtureBook(std::string_view name)
{
    return std::filesystem::path(TESSERA_TEST_DATA) / name;
}

const WorkbookSheetCells& sheetNamed(const WorkbookContents& book, std::string_view name)
{
    for (const WorkbookSheetCells& sheet : book.sheets) {
        if (sheet.name == name) return sheet;
    }
    throw std::runtime_error("no sheet " + std::string(name));
}

// The texts a round trip through a spreadsheet has changed before: each must
// come back as it was, in every column.
const std::vector<std::string>& awkwardTexts()
{
    static const std::vector<std::string> texts = {
        "0100", "1.10", "1E3", "0x181", "3/4", "=1+1", "-5", "+1", "@SUM(A1)", "'0100", "say \"hi\" 'there'", "a;b",
        "1,200", "tab\there", "two\nlines", "cr\r\nlf", "\xCE\xA9\xCE\xBC\xE2\x82\xAC", "  both ends  ",
        std::string(255, 'x'), "_x0041_ kept",
        // A spelled escape that the escape of a control character
        // completes; spellings side by side; no escapes at all.
        "Pump_x000D\x10", "_x005F_ and _x0041_x0042_", "_X0041_, _x004_ and _xD83D_ half",
        "\x01 bell\x07, tab\x0B and unit\x1F", "TRUE", "1/2/2024", "\xF0\x9F\x98\x80", "Y"};
    return texts;
}

class WorkbookRoundTrip : public ::testing::TestWithParam<StoredTable> {};

TEST_P(WorkbookRoundTrip, EveryCellComesBackAsItWasWritten)
{
    const ExchangeTable definition = exchangeTable(GetParam(), 0);
    TextTable table = makeTable(definition.columns);
    const std::vector<std::size_t> columns = exchangedColumns(definition.columns);
    const std::vector<std::string>& texts = awkwardTexts();
    // Every text in every column; an empty cell besides, but never a key, so every row is in use.
    const std::size_t rows = texts.size() + 1;
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::size_t pick = (row + i) % (texts.size() + 1);
            std::string cell = pick == texts.size() ? std::string() : texts[pick];
            if (columns[i] == definition.keyColumn && cell.empty()) cell = "0x7FF";
            table.setCell(row, columns[i], cell);
        }
    }
    TestFolder folder;
    const std::filesystem::path file = folder.path() / "table.xlsx";
    const WorkbookSheet sheet = tableSheet(table, definition, exchangeTitles(definition, StringTable()), StringTable());
    ASSERT_TRUE(writeWorkbook(file, std::span(&sheet, 1)).ok());

    const WorkbookContents book = bookFile(file);
    ASSERT_FALSE(book.refusal) << text(book.refusal);
    const WorkbookSheetCells* found = sheetOfTable(book, definition, english(), false);
    ASSERT_NE(found, nullptr);
    const TableImport imported = importSheet(*found, definition, english());
    ASSERT_FALSE(imported.refusal) << text(imported.refusal);
    ASSERT_EQ(imported.rows.size(), rows);
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t column : columns) {
            EXPECT_EQ(imported.rows[row][column], table.cell(row, column)) << "row " << row << ", column " << column;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTable, WorkbookRoundTrip, ::testing::ValuesIn(kStoredTables));

TEST(WorkbookWriter, SheetNamesAreOnesASpreadsheetTakes)
{
    EXPECT_EQ(sheetName("BACnet Read", "x"), "BACnet Read");
    EXPECT_EQ(sheetName("In/Out [1]: a*b?c\\d", "x"), "In_Out _1__ a_b_c_d");
    EXPECT_EQ(sheetName("'quoted' ", "x"), "quoted");
    EXPECT_EQ(sheetName("\xC3\x9C" + std::string(40, 'a'), "x"), "\xC3\x9C" + std::string(30, 'a'));
    EXPECT_EQ(sheetName(" ' ", "Fallback"), "Fallback");
}

TEST(WorkbookWriter, AListTooLongForItsRuleIsLeftOutAndTheBookWritten)
{
    ColumnRule rule{ColumnRule::Kind::List, {}, {}, {}};
    for (int i = 0; i < 300; ++i) rule.items.push_back("item " + std::to_string(i));
    const WorkbookSheet sheet{"Sheet", {{"Title"}, {"item 7"}}, 0, {rule}, 512, 0, {}};
    TestFolder folder;
    ASSERT_TRUE(writeWorkbook(folder.path() / "book.xlsx", std::span(&sheet, 1)).ok());
    const WorkbookContents book = bookFile(folder.path() / "book.xlsx");
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].rows, CellBlock({{"Title"}, {"item 7"}}));
}

TEST(WorkbookWriter, AFolderNamedInAnyLanguageTakesTheBookAndNothingElse)
{
    TestFolder folder;
    const std::filesystem::path named = folder.path() / pathFromUtf8("K\xC3\xBC"
                                                                     "che \xCE\xA9");
    std::filesystem::create_directory(named);
    const WorkbookSheet sheet{"Sheet", {{"a"}}, 0, {}, 0, 0, {}};
    ASSERT_TRUE(writeWorkbook(named / pathFromUtf8("Pl\xC3\xA4ne.xlsx"), std::span(&sheet, 1)).ok());
    EXPECT_EQ(bookFile(named / pathFromUtf8("Pl\xC3\xA4ne.xlsx")).sheets.at(0).rows, CellBlock({{"a"}}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(named), {}), 1);
}

TEST(WorkbookWriter, AFailedWriteSaysWhyAndLeavesNothingBehind)
{
    TestFolder folder;
    const WorkbookSheet sheet{"Sheet", {{"a"}}, 0, {}, 0, 0, {}};
    const IoResult missing = writeWorkbook(folder.path() / "no" / "book.xlsx", std::span(&sheet, 1));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().file, folder.path() / "no" / "book.xlsx");
    EXPECT_FALSE(missing.error().reason.empty());

    std::filesystem::create_directory(folder.path() / "book.xlsx");
    EXPECT_FALSE(writeWorkbook(folder.path() / "book.xlsx", std::span(&sheet, 1)).ok());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(WorkbookWriter, ACellLongerThanASpreadsheetCellHoldsIsRefusedNamingItsTableRowAndColumn)
{
    const ExchangeTable definition = exchangeTable(StoredTable::CanReceive, 0);
    TextTable table = makeTable(definition.columns);
    const auto cobId = static_cast<std::size_t>(ReceiveColumn::CobId);
    const auto mnemonic = static_cast<std::size_t>(ReceiveColumn::Mnemonic);
    table.setCell(0, cobId, "0x181");
    table.setCell(0, mnemonic, std::string(kMaxWorkbookCellLength, 'x'));
    // Below an empty row, so third in the table and second in the sheet; an
    // emoji takes two of a cell's UTF-16 code units.
    table.setCell(2, cobId, "0x183");
    std::string emojis;
    for (std::size_t i = 0; i < kMaxWorkbookCellLength / 2 + 1; ++i) emojis += "\xF0\x9F\x98\x80";
    table.setCell(2, mnemonic, emojis);
    TestFolder folder;
    const std::filesystem::path file = folder.path() / "long.xlsx";
    const auto write = [&] {
        const WorkbookSheet sheet =
            tableSheet(table, definition, exchangeTitles(definition, StringTable()), StringTable());
        return writeWorkbook(file, std::span(&sheet, 1));
    };
    const IoResult refused = write();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().reason, "sheet \"Receive Frames\", row 3, column Mnemonic holds more than the 32,767 "
                                      "characters a cell of a workbook can hold.");
    EXPECT_FALSE(std::filesystem::exists(file));

    table.setCell(2, mnemonic, "short");
    ASSERT_TRUE(write().ok());
    const WorkbookContents book = bookFile(file);
    ASSERT_FALSE(book.sheets.at(0).refusal) << text(book.sheets[0].refusal);
    EXPECT_EQ(book.sheets[0].rows.at(1).back(), std::string(kMaxWorkbookCellLength, 'x'));
}

TEST(WorkbookRules, ListsRefuseOrWarnAndPositionsTakeTheirNumbers)
{
    using Kind = ColumnRule::Kind;
    struct Expected {
        StoredTable table;
        std::size_t exchanged; // index among the exchanged columns
        Kind kind;
        std::string firstItemOrFormula;
    };
    const Expected cases[] = {
        {StoredTable::CanReceive, 0, Kind::List, "Y"},                            // Enable
        {StoredTable::CanReceive, 2, Kind::List, "2.0A (11 bits)"},               // Type
        {StoredTable::CanReceive, 5, Kind::Formula, "OR(EXACT({cell},\"None\")"}, // Byte1
        {StoredTable::BacnetRead, 2, Kind::WarningList, "Accumulator"},           // Object Type
        {StoredTable::BacnetRead, 4, Kind::WarningList, "Present Value (85)"},    // Property
        {StoredTable::BacnetRead, 8, Kind::List, "1"},                            // D Len
        {StoredTable::BacnetRead, 12, Kind::Formula, "IFERROR("},                 // Position: no "None"
        {StoredTable::BacnetRead, 13, Kind::List, "0"},                           // Start Bit
        {StoredTable::BacnetWrite, 3, Kind::List, "Null"},                        // Data Type
        {StoredTable::BacnetWrite, 13, Kind::List, "Y"},                          // Timer
    };
    for (const Expected& c : cases) {
        const std::vector<std::optional<ColumnRule>> rules = columnRules(exchangeTable(c.table, 0), StringTable());
        ASSERT_TRUE(rules.at(c.exchanged)) << c.firstItemOrFormula;
        const ColumnRule& rule = *rules[c.exchanged];
        EXPECT_EQ(rule.kind, c.kind) << c.firstItemOrFormula;
        if (c.kind == Kind::Formula) {
            EXPECT_TRUE(rule.formula.starts_with(c.firstItemOrFormula)) << rule.formula;
            EXPECT_FALSE(rule.errorMessage.empty());
        } else {
            EXPECT_EQ(rule.items.front(), c.firstItemOrFormula);
        }
    }
    // Free texts have no rule.
    const auto receive = columnRules(exchangeTable(StoredTable::CanReceive, 0), StringTable());
    EXPECT_FALSE(receive[1]);  // CobID
    EXPECT_FALSE(receive[13]); // Mnemonic
}

TEST(WorkbookReader, NumbersTypedAsNumbersBecomeTheirShortestDecimalText)
{
    const WorkbookContents book = bookFile(testBook("typed_numbers.xlsx"));
    ASSERT_FALSE(book.refusal) << text(book.refusal);
    const WorkbookSheetCells& sheet = sheetNamed(book, "Receive Frames");
    ASSERT_FALSE(sheet.refusal) << text(sheet.refusal);
    const CellBlock expected = {
        {"CobID", "Mnemonic", "Dimension", "TimeOut", "Byte1", "Enable"},
        {"100", "1.1", "8", "1000", "1439", "Y"},
        {},
        {"100000000000000000000", "0.3", "2", "-5", "None", "TRUE"},
        {"0x181", "0.00000015", "1", "0", "12", "FALSE"},
    };
    EXPECT_EQ(sheet.rows, expected);

    // The table's sheet is found by its name, though it is the second; its
    // columns by their titles; the empty row is no row.
    const ExchangeTable receive = exchangeTable(StoredTable::CanReceive, 0);
    const TableImport imported = importSheet(*sheetOfTable(book, receive, english(), true), receive, english());
    ASSERT_FALSE(imported.refusal) << text(imported.refusal);
    ASSERT_EQ(imported.rows.size(), 3u);
    EXPECT_EQ(imported.rows[2][static_cast<std::size_t>(ReceiveColumn::Mnemonic)], "0.00000015");
    EXPECT_EQ(imported.rows[2][static_cast<std::size_t>(ReceiveColumn::Byte1)], "12");
    // A column the sheet lacks takes what a stored row without it loads.
    EXPECT_EQ(imported.rows[2][static_cast<std::size_t>(ReceiveColumn::CanType)], "");
}

TEST(WorkbookReader, ADateOrTimeIsRefusedNamingItsCell)
{
    const WorkbookContents book = bookFile(testBook("formats.xlsx"));
    ASSERT_FALSE(book.refusal) << text(book.refusal);
    const std::string dateRefused =
        ", row 2, column B holds a date or a time, which no column of the table takes. Format the cell as text and "
        "type the value again.";
    const std::pair<std::string, std::string> cases[] = {
        {"date", dateRefused},    {"time", dateRefused},    {"custom date", dateRefused},
        {"elapsed", dateRefused}, {"two decimals", "12.5"}, {"red", "7"},
        {"quoted", "3"},          {"scientific", "1000"},
    };
    for (const auto& [name, expected] : cases) {
        const WorkbookSheetCells& sheet = sheetNamed(book, name);
        if (expected.starts_with(", row")) {
            EXPECT_EQ(text(sheet.refusal), "The book cannot be imported: sheet \"" + name + "\"" + expected);
            EXPECT_TRUE(sheet.rows.empty());
        } else {
            ASSERT_FALSE(sheet.refusal) << name << ": " << text(sheet.refusal);
            EXPECT_EQ(sheet.rows.at(1).at(1), expected) << name;
        }
    }
}

TEST(WorkbookReader, AFormulaWithoutItsValueIsRefused)
{
    const WorkbookContents book = bookFile(testBook("formula.xlsx"));
    EXPECT_EQ(text(book.sheets.at(0).refusal),
              "The book cannot be imported: sheet \"Receive Frames\", row 2, column B holds a formula whose value the "
              "book does not keep. Open the book in its spreadsheet and save it there.");
}

TEST(WorkbookReader, ReadsEveryFormTheStandardAllows)
{
    const WorkbookContents book = bookFile(testBook("handmade.xlsx"));
    ASSERT_FALSE(book.refusal) << text(book.refusal);
    ASSERT_EQ(book.sheets.size(), 3u);
    EXPECT_TRUE(book.sheets[0].hidden);
    // A number as Excel writes it, with seventeen digits, is the shortest text of its value.
    EXPECT_EQ(book.sheets[0].rows, CellBlock({{"TRUE", "1.1", "-3"}}));

    const WorkbookSheetCells& receive = book.sheets[1];
    ASSERT_FALSE(receive.refusal) << text(receive.refusal);
    const CellBlock expected = {
        {"CobID", "Mnemonic"},
        {"0x181", "Pump P1"},
        {},
        {},
        {"0x182", "line\r\nbreak _x0041_"},
        {"  ", "smile \xF0\x9F\x98\x80"},
    };
    EXPECT_EQ(receive.rows, expected);
    EXPECT_EQ(text(book.sheets[2].refusal), "The book cannot be imported: sheet \"Broken\", row 3, column C holds the "
                                            "error value of a formula: #DIV/0!");

    // The table's sheet by its name, blanks and letter case aside; without
    // one, the first sheet that is not hidden.
    const ExchangeTable receiveTable = exchangeTable(StoredTable::CanReceive, 0);
    EXPECT_EQ(sheetOfTable(book, receiveTable, english(), false), &book.sheets[1]);
    const ExchangeTable readTable = exchangeTable(StoredTable::BacnetRead, 0);
    EXPECT_EQ(sheetOfTable(book, readTable, english(), false), nullptr);
    EXPECT_EQ(sheetOfTable(book, readTable, english(), true), &book.sheets[1]);
}

TEST(WorkbookReader, ABookSavedByLibreOfficeFromACsvFileReadsAsItsCellsShow)
{
    // A CSV file of texts opened in LibreOffice Calc 7.4 (English) and saved
    // as .xlsx: the numbers became numbers, "=1+1" a formula, "3/4" a date.
    const WorkbookContents numbers = bookFile(fixtureBook("libreoffice_numbers.xlsx"));
    ASSERT_FALSE(numbers.refusal) << text(numbers.refusal);
    const CellBlock expected = {
        {"Enable", "CobID", "Type", "Dimension", "TimeOut", "Byte1", "Mnemonic"},
        {"Y", "100", "2.0A (11 bits)", "2", "1000", "12", "1.1"},
        {"Y", "0x181", "2.0A (11 bits)", "8", "1200", "None", "-5"},
        {},
        {"N", "385", "2.0B (29 bits)", "1", "0", "1439", "2"},
    };
    EXPECT_EQ(numbers.sheets.at(0).rows, expected);

    const WorkbookContents date = bookFile(fixtureBook("libreoffice_date.xlsx"));
    EXPECT_EQ(text(date.sheets.at(0).refusal),
              "The book cannot be imported: sheet \"date\", row 2, column C holds a date or a time, which no column of "
              "the table takes. Format the cell as text and type the value again.");
}

TEST(WorkbookReader, AValueBelowTheLastRowOfATableIsRefusedNamingTheSheetWithoutHoldingTheRowsAbove)
{
    // A cell at row 10^18 once ended the program, one at row 10^7 took 5 GB;
    // a column filled down took memory for every row before it was refused.
    for (const std::string_view name :
         {"far_row_514.xlsx", "far_row_10e7.xlsx", "far_row_10e18.xlsx", "filled_down_small.xlsx"}) {
        const WorkbookContents book = bookFile(testBook(name));
        ASSERT_FALSE(book.refusal) << name << ": " << text(book.refusal);
        const WorkbookSheetCells& sheet = book.sheets.at(0);
        EXPECT_EQ(text(sheet.refusal),
                  "\"Receive Frames\" holds more rows than the table's 512; nothing was imported from the book.")
            << name;
        EXPECT_TRUE(sheet.pastLastRow) << name;
        EXPECT_TRUE(sheet.rows.empty()) << name;
    }

    // The title row and a table's 512 rows are the most a sheet may hold.
    TestFolder folder;
    for (const std::size_t rows : {kTableRows, kTableRows + 1}) {
        WorkbookSheet sheet{"Receive Frames", {{"CobID"}}, 0, {}, 0, 0, {}};
        for (std::size_t row = 0; row < rows; ++row) sheet.rows.push_back({std::to_string(row)});
        ASSERT_TRUE(writeWorkbook(folder.path() / "full.xlsx", std::span(&sheet, 1)).ok());
        const WorkbookContents book = bookFile(folder.path() / "full.xlsx");
        const WorkbookSheetCells& read = book.sheets.at(0);
        EXPECT_EQ(read.pastLastRow, rows > kTableRows) << rows;
        EXPECT_EQ(read.rows.size(), rows > kTableRows ? 0 : rows + 1) << rows;
    }
}

TEST(WorkbookReader, ACellLongerThanASpreadsheetCellHoldsIsRefusedNamingItsCell)
{
    // An inline string of 40,000 characters; one shared string of 8 MB named
    // by 500 cells, which once took 16 GB.
    for (const std::string_view name : {"long_cell.xlsx", "shared_string_500_cells.xlsx"}) {
        const WorkbookContents book = bookFile(testBook(name));
        ASSERT_FALSE(book.refusal) << name << ": " << text(book.refusal);
        EXPECT_EQ(text(book.sheets.at(0).refusal),
                  "The book cannot be imported: sheet \"Receive Frames\", row 2, column B holds more than the 32,767 "
                  "characters a cell of a workbook can hold.")
            << name;
    }
}

TEST(WorkbookReader, OfAllTheSharedStringsOnlyTheOnesCellsNameAreKept)
{
    const WorkbookContents book = bookFile(testBook("shared_string_count.xlsx"));
    ASSERT_FALSE(book.refusal) << text(book.refusal);
    EXPECT_EQ(book.sheets.at(0).rows, CellBlock({{"CobID", "Mnemonic"}, {"1", "last"}}));
}

TEST(WorkbookReader, BytesThatAreNoWorkbookAreRefusedWithTheReason)
{
    TestFolder folder;
    const WorkbookSheet sheet{"Sheet", {{"a"}}, 0, {}, 0, 0, {}};
    ASSERT_TRUE(writeWorkbook(folder.path() / "good.xlsx", std::span(&sheet, 1)).ok());
    const std::string good = readFile(folder.path() / "good.xlsx").bytes;
    ASSERT_TRUE(looksLikeWorkbook(good));
    EXPECT_FALSE(readWorkbook(good).refusal);

    const std::pair<std::string, std::string> cases[] = {
        {"\xEF\xBB\xBF"
         "CobID;Mnemonic\r\n",
         "The book cannot be read: not an Excel workbook (.xlsx)"},
        {good.substr(0, good.size() / 2), "The book cannot be read: not an Excel workbook (.xlsx)"},
        {"", "The book cannot be read: not an Excel workbook (.xlsx)"},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(text(readWorkbook(bytes).refusal), expected);
    EXPECT_FALSE(looksLikeWorkbook("CobID;Mnemonic"));
}

} // namespace
} // namespace tessera
