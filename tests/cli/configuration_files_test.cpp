// The configuration folder as several programs and other systems leave it:
// files in another encoding or letter case, writers at the same time, a
// writer killed in the middle.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

#include "core/bacnet/request_columns.h"
#include "core/bacnet/request_file.h"
#include "core/base/atomic_file.h"
#include "core/base/folder_lock.h"
#include "test_folder.h"
#include "write_fault.h"

namespace tessera::cli {
namespace {

namespace fs = std::filesystem;

const std::string kEdeHeader = "PROJECT_NAME;Plant\nVERSION_OF_REFERENCEFILE;1\nTIMESTAMP_OF_LAST_CHANGE;\n"
                               "AUTHOR_OF_LAST_CHANGE;\nVERSION_OF_LAYOUT;2.2\n\n"
                               "#mandatory;mandatory;mandatory;mandatory;mandatory;optional\n"
                               "# keyname;device obj.-instance;object-name;object-type;object-instance;description\n";

// Three analog inputs of one MS/TP device: three read requests.
std::string edeOfDevice(int device)
{
    std::string lines = kEdeHeader;
    for (int i = 1; i <= 3; ++i) {
        lines += "K" + std::to_string(i) + ";" + std::to_string(device) + ";AI " + std::to_string(i) + ";0;" +
                 std::to_string(i) + ";;\n";
    }
    return lines;
}

constexpr std::string_view kMsTp = "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>";

// How many read requests the stored file holds for each device.
std::map<std::string, int> readRequestsByDevice(const fs::path& file)
{
    const RequestTablesLoad stored = loadRequestTables(file);
    std::map<std::string, int> devices;
    for (std::size_t row = 0; row < stored.read.rowCount(); ++row) {
        const std::string& device = stored.read.cell(row, ReadColumn::Address);
        if (!device.empty()) ++devices[device];
    }
    return devices;
}

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    names.erase(std::string(kLockFileName));
    return names;
}

// Written as Windows-1252 without saying so, a file's bytes went on into the
// workbook, the report and the CSV, where a spreadsheet showed the row's
// cells empty. Refused with the file and the byte offset unless the
// declaration names the encoding; then its letters go on as UTF-8.
TEST(ConfigurationFiles, AFileWrittenAsWindows1252IsRefusedUnlessItsDeclarationSaysSo)
{
    TestFolder folder;
    const std::string frames = "<Receive_Frames><row Enable=\"Y\" COBID=\"0x181\" Type=\"2.0A (11 bits)\" Dim=\"1\" "
                               "TimeOut=\"0\" Byte1=\"5\" Mnemonic=\"K\xFChler\"/></Receive_Frames>";
    folder.write("CAN_Receive_Frames.xml", frames);
    const CliRun checked = run({"check", folder.path().string()});
    EXPECT_EQ(checked.code, 1);
    EXPECT_EQ(checked.out, "CAN_Receive_Frames.xml: byte 0xFC is not UTF-8 (a file in another encoding must name it in "
                           "its XML declaration, such as <?xml version=\"1.0\" encoding=\"windows-1252\"?>) at "
                           "offset 109\n");
    EXPECT_EQ(run({"export", folder.path().string(), "receive"}).code, 2);
    EXPECT_EQ(run({"compile", folder.path().string()}).code, 2);

    folder.write("CAN_Receive_Frames.xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + frames);
    const CliRun exported = run({"export", folder.path().string(), "receive"});
    EXPECT_EQ(exported.code, 0) << exported.err;
    EXPECT_NE(exported.out.find(";K\xC3\xBChler\r\n"), std::string::npos) << exported.out;
}

// A folder copied from Windows spells its files in capitals: check found
// nothing to check, compile wrote banks without the requests, and import-ede
// wrote a second file beside the copied one.
TEST(ConfigurationFiles, FilesNamedInAnotherLetterCaseAreTheConfigurationsOwn)
{
    TestFolder folder;
    folder.write("PARGEN.XML", kMsTp);
    const fs::path access = folder.write(
        "BACNET_MASTER_ACCESS.XML", "<BACnet_Master_Access><BACnet_Read><row Enable=\"Y\" IP_Address_Slave_ID=\"3\" "
                                    "Object_Type=\"Analog Input\" Instance=\"9\" Property=\"Present Value (85)\" "
                                    "NumByte=\"4\" Enable_Destination=\"N\" PollTime=\"1000\" MaxError=\"0\" "
                                    "Position=\"20\" StartBit=\"0\"/></BACnet_Read><BACnet_Write/>"
                                    "</BACnet_Master_Access>");
    folder.write("can_receive_frames.xml", "<Receive_Frames><row Enable=\"Y\" COBID=\"0x900\"/></Receive_Frames>");
    folder.makeFolder("BIN");

    const CliRun checked = run({"check", folder.path().string()});
    EXPECT_EQ(checked.code, 1);
    EXPECT_EQ(checked.out, "CAN_Receive_Frames.xml: Error row 1!! Dimension must be between 1 and 8\n");

    folder.write("can_receive_frames.xml", "<Receive_Frames/>");
    const CliRun compiled = run({"compile", folder.path().string()});
    EXPECT_EQ(compiled.code, 0) << compiled.err;
    EXPECT_NE(compiled.out.find("bank type: 1\nCAN frames: 0\nBACnet requests: 1\n"), std::string::npos)
        << compiled.out;
    EXPECT_EQ(fs::file_size(folder.path() / "BIN" / "bank2.bin"), 48u);

    const fs::path ede = folder.write("device 12.csv", edeOfDevice(12));
    const CliRun imported = run({"import-ede", folder.path().string(), ede.string(), "--device", "12"});
    EXPECT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(imported.out, "added 3 read and 0 write requests to " + access.string() + ", values at 0..11\n");
    EXPECT_EQ(readRequestsByDevice(access), (std::map<std::string, int>{{"3", 1}, {"12", 3}}));
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"PARGEN.XML", "BACNET_MASTER_ACCESS.XML",
                                                             "can_receive_frames.xml", "BIN", "device 12.csv"}));

#ifndef _WIN32
    // Two spellings of one file: which one is meant is not guessed.
    const std::optional<std::string> before = readWholeFile(access);
    folder.write("BACnet_Master_Access.xml", "<BACnet_Master_Access/>");
    const CliRun clash = run({"import-ede", folder.path().string(), ede.string(), "--device", "12"});
    EXPECT_EQ(clash.code, 2);
    EXPECT_NE(clash.err.find("BACNET_MASTER_ACCESS.XML and BACnet_Master_Access.xml"), std::string::npos) << clash.err;
    EXPECT_EQ(run({"compile", folder.path().string()}).code, 2);
    EXPECT_EQ(readWholeFile(access), before);
    EXPECT_EQ(readWholeFile(folder.path() / "BACnet_Master_Access.xml"),
              std::optional<std::string>("<BACnet_Master_Access/>"));
#endif
}

#ifndef _WIN32
// tessera-cli started as its own process, its output into files of the folder.
pid_t startCli(const std::vector<std::string>& arguments, const fs::path& output)
{
    std::vector<std::string> all = {TESSERA_CLI_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

int exitCodeOf(pid_t child)
{
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Two imports into one configuration at the same time each wrote back what
// it had read, and one device's rows were lost in 76 of 100 runs while both
// said they had written: two processes, really at once, many times.
TEST(ConfigurationFiles, TwoWritersAtOnceLoseNoUpdate)
{
    TestFolder work;
    // A book of one read request of device 14, for import --append.
    const fs::path source = work.makeFolder("source");
    const fs::path book = work.path() / "device 14.xlsx";
    {
        const fs::path ede = work.write("device 14.csv", edeOfDevice(14));
        work.write("source/ParGen.xml", kMsTp);
        ASSERT_EQ(run({"import-ede", source.string(), ede.string(), "--device", "14"}).code, 0);
        ASSERT_EQ(run({"export", source.string(), "all", book.string()}).code, 0);
    }
    const fs::path ede12 = work.write("device 12.csv", edeOfDevice(12));
    const fs::path ede13 = work.write("device 13.csv", edeOfDevice(13));
    for (int round = 0; round < 8; ++round) {
        for (const bool withBook : {false, true}) {
            SCOPED_TRACE("round " + std::to_string(round) + (withBook ? ", import --append" : ", import-ede"));
            const TestFolder folder;
            folder.write("ParGen.xml", kMsTp);
            const std::string dir = folder.path().string();
            const pid_t first = startCli({"import-ede", dir, ede12.string(), "--device", "12"}, work.path() / "first");
            const pid_t second =
                withBook ? startCli({"import", dir, book.string(), "--append"}, work.path() / "second")
                         : startCli({"import-ede", dir, ede13.string(), "--device", "13"}, work.path() / "second");
            ASSERT_GT(first, 0);
            ASSERT_GT(second, 0);
            EXPECT_EQ(exitCodeOf(first), 0) << readWholeFile(work.path() / "first").value_or("");
            EXPECT_EQ(exitCodeOf(second), 0) << readWholeFile(work.path() / "second").value_or("");
            EXPECT_EQ(readRequestsByDevice(folder.path() / "BACnet_Master_Access.xml"),
                      (std::map<std::string, int>{{"12", 3}, {withBook ? "14" : "13", 3}}));
            // Neither removed a temporary file of the other: no write failed, none is left.
            for (const std::string& name : namesIn(folder.path())) EXPECT_FALSE(name.ends_with(".tmp")) << name;
        }
    }
}
#endif

// An import killed between its renames left a new request file beside the
// old frame files. The next command that reads the folder finds the whole new
// set; a command killed before the switch leaves the whole old one.
TEST(ConfigurationFiles, AnImportKilledBetweenItsRenamesIsCompletedByTheNextCommand)
{
    TestFolder work;
    const fs::path plant = fs::path(TESSERA_SOURCE_DIR) / "examples" / "PLANT";
    const fs::path book = work.path() / "plant.xlsx";
    ASSERT_EQ(run({"export", plant.string(), "all", book.string()}).code, 0);
    constexpr std::string_view kTables[] = {"BACnet_Master_Access.xml", "CAN_Receive_Frames.xml",
                                            "CAN_Send_Frames.xml"};
    const auto configuration = [&](const std::string& name) {
        const fs::path folder = work.makeFolder(name);
        fs::copy_file(plant / "ParGen.xml", folder / "ParGen.xml");
        for (std::string_view table : kTables) work.write(name + "/" + std::string(table), "<Old/>");
        return folder;
    };
    const fs::path reference = configuration("reference");
    ASSERT_EQ(run({"import", reference.string(), book.string()}).code, 0);

    for (const bool beforeTheSwitch : {false, true}) {
        SCOPED_TRACE(beforeTheSwitch ? "killed before the switch" : "killed between the renames");
        const fs::path folder = configuration(beforeTheSwitch ? "before" : "between");
        {
            const testing::WriteFault kill(
                beforeTheSwitch
                    ? testing::WriteFault::killing(WriteStep::SwitchJournal, std::string(kSwitchJournalName))
                    : testing::WriteFault::killing(WriteStep::Rename, "CAN_Receive_Frames.xml"));
            EXPECT_THROW((void)run({"import", folder.string(), book.string()}), testing::SimulatedKill);
        }
        EXPECT_EQ(run({"check", folder.string()}).code, 0);
        for (std::string_view table : kTables) {
            const auto stored = readWholeFile(folder / table);
            EXPECT_EQ(stored, beforeTheSwitch ? std::optional<std::string>("<Old/>") : readWholeFile(reference / table))
                << table;
        }
    }
}

} // namespace
} // namespace tessera::cli
