// tessera-cli export DIR all FILE.xlsx and tessera-cli import DIR FILE.xlsx.
#include "cli_run.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "core/base/atomic_file.h"
#include "core/exchange/xlsx_reader.h"
#include "core/exchange/xlsx_writer.h"
#include "test_folder.h"
#include "write_fault.h"

namespace tessera::cli {
namespace {

const std::filesystem::path kPlant = std::filesystem::path(TESSERA_SOURCE_DIR) / "examples" / "PLANT";

constexpr std::string_view kFiles[] = {"BACnet_Master_Access.xml", "CAN_Receive_Frames.xml", "CAN_Send_Frames.xml"};

std::filesystem::path copyOfPlant(const TestFolder& folder)
{
    const std::filesystem::path copy = folder.path() / "PROJECTS" / "PLANT";
    std::filesystem::create_directories(copy);
    for (const auto& entry : std::filesystem::directory_iterator(kPlant)) {
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), copy / entry.path().filename());
    }
    return copy;
}

// A book of one sheet, as a technician might type it.
std::filesystem::path writeBook(const TestFolder& folder, const std::string& name, const std::string& sheet,
                                const CellBlock& rows)
{
    const std::filesystem::path file = folder.path() / name;
    const WorkbookSheet book{sheet, rows, 0, {}, 0, 0, {}};
    EXPECT_TRUE(writeWorkbook(file, std::span(&book, 1)).ok());
    return file;
}

TEST(WorkbookCommands, TheWholeConfigurationGoesOutAndComesBackTheSame)
{
    TestFolder folder;
    const std::filesystem::path plant = copyOfPlant(folder);
    const std::filesystem::path book = folder.path() / "plant.xlsx";
    const CliRun exported = run({"export", plant.string(), "all", book.string()});
    ASSERT_EQ(exported.code, 0) << exported.err;

    const WorkbookContents contents = readWorkbook(*readWholeFile(book));
    std::vector<std::string> names;
    for (const WorkbookSheetCells& sheet : contents.sheets) names.push_back(sheet.name);
    EXPECT_EQ(names, std::vector<std::string>({"BACnet Read", "BACnet Write", "Receive Frames", "Transmit Frames",
                                               "Communication Settings"}));
    const CellBlock& settings = contents.sheets[4].rows;
    EXPECT_TRUE(settings.at(0).at(0).starts_with("Written for the reader: importing the book reads its four tables"));
    EXPECT_EQ(settings.at(2), std::vector<std::string>({"Setting", "Value"}));
    EXPECT_EQ(settings.at(3), std::vector<std::string>({"BACnet Type", "BACnet/IP"}));

    // What the windows would store for the tables read back: the same files
    // as saving the stored tables gives (the example's are indented).
    ASSERT_EQ(run({"import", plant.string(), book.string()}).code, 0);
    std::vector<std::string> firstImport;
    for (std::string_view file : kFiles) firstImport.push_back(*readWholeFile(plant / file));
    ASSERT_EQ(run({"export", plant.string(), "all", book.string()}).code, 0);
    const CliRun again = run({"import", plant.string(), book.string()});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out,
              "BACnet Read: 3 rows\nBACnet Write: 1 rows\nReceive Frames: 2 rows\nTransmit Frames: 1 rows\n");
    for (std::size_t i = 0; i < std::size(kFiles); ++i) EXPECT_EQ(*readWholeFile(plant / kFiles[i]), firstImport[i]);
    EXPECT_NE(firstImport[1].find("COBID=\"0x18FF5001\""), std::string::npos);
}

TEST(WorkbookCommands, ImportReplacesOrAppendsTheTablesOfTheBookOnly)
{
    TestFolder folder;
    const std::filesystem::path plant = copyOfPlant(folder);
    const std::string sendBefore = *readWholeFile(plant / "CAN_Send_Frames.xml");
    const std::filesystem::path book = writeBook(folder, "receive.xlsx", "Receive Frames",
                                                 {{"CobID", "Dimension", "Mnemonic"}, {"0x300", "1", "new"}});

    const CliRun appended = run({"import", plant.string(), book.string(), "--append"});
    ASSERT_EQ(appended.code, 0) << appended.err;
    EXPECT_EQ(appended.out, "Receive Frames: 1 rows\n");
    const std::string receive = *readWholeFile(plant / "CAN_Receive_Frames.xml");
    EXPECT_NE(receive.find("COBID=\"0x181\""), std::string::npos);
    EXPECT_NE(receive.find("COBID=\"0x300\""), std::string::npos);
    EXPECT_EQ(*readWholeFile(plant / "CAN_Send_Frames.xml"), sendBefore);

    ASSERT_EQ(run({"import", plant.string(), book.string()}).code, 0);
    const std::string replaced = *readWholeFile(plant / "CAN_Receive_Frames.xml");
    EXPECT_EQ(replaced.find("COBID=\"0x181\""), std::string::npos);
    EXPECT_NE(replaced.find("COBID=\"0x300\" CAN_Type=\"\" Dim=\"1\" TimeOut=\"0\""), std::string::npos);
}

TEST(WorkbookCommands, NothingIsWrittenUnlessTheBookReadsAndEveryCheckPasses)
{
    TestFolder folder;
    const std::filesystem::path plant = copyOfPlant(folder);
    const std::string before = *readWholeFile(plant / "CAN_Receive_Frames.xml");
    const std::string accessBefore = *readWholeFile(plant / "BACnet_Master_Access.xml");
    const std::filesystem::path csv = folder.write("receive.csv", "CobID;Dimension\r\n0x300;1\r\n");
    const std::filesystem::path badCobId = writeBook(
        folder, "bad.xlsx", "Receive Frames", {{"CobID", "Type", "Dimension"}, {"0x800", "2.0A (11 bits)", "1"}});
    const std::filesystem::path badWrite =
        writeBook(folder, "write.xlsx", "BACnet Write", {{"IP Address", "Object Type"}, {"192.168.10.50", "Nonsense"}});
    const std::filesystem::path notes = writeBook(folder, "notes.xlsx", "Notes", {{"CobID"}, {"1"}});
    const std::filesystem::path unknown =
        writeBook(folder, "unknown.xlsx", "Receive Frames", {{"CobID", "Colour"}, {"1", "red"}});
    // Said "3 rows" and stored two.
    const std::filesystem::path keyless = writeBook(
        folder, "keyless.xlsx", "Receive Frames",
        {{"CobID", "Dimension", "Mnemonic"}, {"0x300", "1", "first"}, {" ", "1", "no CobID"}, {"0x302", "1", "third"}});
    // Refused with "Select the BACnet Type..." and a check's message, exit code 3.
    TestFolder damagedFolder;
    const std::filesystem::path damaged = copyOfPlant(damagedFolder);
    damagedFolder.write("PROJECTS/PLANT/ParGen.xml", "<Par_Gen><BACnet_Master_Type>0</BACnet_Master");
    CellBlock tooMany = {{"CobID", "Dimension"}};
    for (int row = 0; row < 513; ++row) tooMany.push_back({std::to_string(row), "1"});
    const std::filesystem::path full = writeBook(folder, "full.xlsx", "Receive Frames", tooMany);
    struct Case {
        std::vector<std::string> arguments;
        int code;
        std::string error;
    };
    const Case cases[] = {
        {{"import", plant.string()}, 64, "usage: tessera-cli import DIR FILE.xlsx [--append]"},
        {{"import", plant.string(), badCobId.string(), "--replace"}, 64, "unexpected argument \"--replace\""},
        {{"import", (folder.path() / "none").string(), badCobId.string()}, 66, "is not a configuration folder"},
        {{"import", plant.string(), (folder.path() / "missing.xlsx").string()}, 2, "cannot read"},
        {{"import", plant.string(), csv.string()}, 2, "The book cannot be read: not an Excel workbook (.xlsx)"},
        {{"import", plant.string(), notes.string()},
         2,
         "The book holds no sheet of the tables. Their sheets are named \"BACnet Read\", \"BACnet Write\", "
         "\"Receive Frames\", \"Transmit Frames\""},
        {{"import", plant.string(), unknown.string()},
         2,
         "The file cannot be imported: no column of this table has the title \"Colour\""},
        {{"import", plant.string(), badCobId.string()}, 3, "Error row 1!! CobID must be between 0 and 2047"},
        {{"import", plant.string(), badWrite.string()}, 3, "Error in Write, row 1!! Object Type is not correct"},
        {{"import", plant.string(), keyless.string()},
         3,
         "The book cannot be imported: sheet \"Receive Frames\", row 3 has no CobID, and a row without it is not "
         "stored. Fill it in or delete the row; nothing was imported."},
        {{"import", damaged.string(), badWrite.string()}, 2, "ParGen.xml: "},
        {{"import", plant.string(), full.string(), "--append"},
         3,
         "\"Receive Frames\" holds more rows than the table's 512; nothing was imported from the book."},
        {{"export", plant.string(), "all"}, 64, "name a FILE ending in .xlsx"},
        {{"export", plant.string(), "all", (folder.path() / "all.csv").string()}, 64, "name a FILE ending in .xlsx"},
    };
    for (const Case& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.code, c.code) << c.error << "\n" << result.err;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
    EXPECT_EQ(*readWholeFile(plant / "CAN_Receive_Frames.xml"), before);
    EXPECT_EQ(*readWholeFile(plant / "BACnet_Master_Access.xml"), accessBefore);
}

TEST(WorkbookCommands, AFailedWriteLeavesTheOldFilesAndSaysSo)
{
    TestFolder folder;
    const std::filesystem::path plant = copyOfPlant(folder);
    const std::filesystem::path book = folder.path() / "plant.xlsx";
    ASSERT_EQ(run({"export", plant.string(), "all", book.string()}).code, 0);
    const std::string before = *readWholeFile(plant / "CAN_Send_Frames.xml");
    {
        const testing::WriteFault full(
            testing::WriteFault::failing(WriteStep::WriteTemporary, "CAN_Send_Frames.xml", ENOSPC));
        const CliRun failed = run({"import", plant.string(), book.string()});
        EXPECT_EQ(failed.code, 1);
        EXPECT_NE(failed.err.find("CAN_Send_Frames.xml: " + std::generic_category().message(ENOSPC)), std::string::npos)
            << failed.err;
    }
    EXPECT_EQ(*readWholeFile(plant / "CAN_Send_Frames.xml"), before);
    const testing::WriteFault full(testing::WriteFault::failing(WriteStep::WriteTemporary, "plant.xlsx", ENOSPC));
    const CliRun exported = run({"export", plant.string(), "all", book.string()});
    EXPECT_EQ(exported.code, 1);
    EXPECT_NE(exported.err.find("cannot write"), std::string::npos);
    EXPECT_TRUE(readWorkbook(*readWholeFile(book)).sheets.size() == 5);
}

TEST(WorkbookCommands, TitlesAndSheetsInALanguageOfTheProgramFolderAreUnderstood)
{
    TestFolder folder;
    const std::filesystem::path plant = copyOfPlant(folder);
    folder.write("LANGUAGE/Deutsch.lng",
                 "\xEF\xBB\xBFSTR1010 = Kennung\r\nSTR1012 = Größe\r\nSTR2602 = Empfangene Frames\r\n");
    const std::filesystem::path book = writeBook(folder, "de.xlsx", "Empfangene Frames",
                                                 {{"Kennung", "Gr\xC3\xB6\xC3\x9F"
                                                              "e"},
                                                  {"0x300", "1"}});
    const CliRun result = run({"import", plant.string(), book.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(readWholeFile(plant / "CAN_Receive_Frames.xml")->find("COBID=\"0x300\""), std::string::npos);
}

} // namespace
} // namespace tessera::cli
