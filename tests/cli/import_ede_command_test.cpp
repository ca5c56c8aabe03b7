#include "cli_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/bacnet/request_columns.h"
#include "core/bacnet/request_file.h"
#include "test_folder.h"

namespace tessera::cli {
namespace {

const std::string kHeader = "PROJECT_NAME;Plant\nVERSION_OF_REFERENCEFILE;1\nTIMESTAMP_OF_LAST_CHANGE;\n"
                            "AUTHOR_OF_LAST_CHANGE;\nVERSION_OF_LAYOUT;2.2\n\n"
                            "#mandatory;mandatory;mandatory;mandatory;mandatory;optional\n"
                            "# keyname;device obj.-instance;object-name;object-type;object-instance;description\n";

// One read request typed by hand, at Position over NumByte bytes.
std::string storedRequests(const std::string& position = "20", const std::string& numByte = "4")
{
    return "<BACnet_Master_Access><BACnet_Read><row Enable=\"Y\" IP_Address_Slave_ID=\"3\" Object_Type=\"Analog "
           "Input\" Instance=\"9\" Property=\"Present Value (85)\" NumByte=\"" +
           numByte + "\" Enable_Destination=\"N\" PollTime=\"1000\" MaxError=\"0\" Position=\"" + position +
           "\" StartBit=\"0\" Mnemonic=\"typed\"/></BACnet_Read><BACnet_Write/></BACnet_Master_Access>";
}
const std::string kStoredRequests = storedRequests();

std::string contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// An MS/TP configuration with one read request at 20..23.
struct Configuration {
    TestFolder folder;
    std::filesystem::path access = folder.path() / "BACnet_Master_Access.xml";

    Configuration()
    {
        folder.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>");
        folder.write("BACnet_Master_Access.xml", kStoredRequests);
    }

    CliRun import(const std::string& edeLines, const std::string& device = "12")
    {
        const auto ede = folder.write("device 12.csv", kHeader + edeLines);
        return run({"import-ede", folder.path().string(), ede.string(), "--device", device});
    }
};

TEST(ImportEdeCommand, AppendsTheObjectsAfterTheStoredRequests)
{
    Configuration conf;
    const CliRun run = conf.import("K1;12;Flow temp;0;1;Boiler 1;\nK2;12;Valve;1;2;;\nK3;12;Device;8;12;;\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "added 2 read and 1 write requests to " + conf.access.string() + ", values at 0..11\n");

    const RequestTablesLoad stored = loadRequestTables(conf.access);
    using R = ReadColumn;
    EXPECT_EQ(stored.read.cell(0, R::Mnemonic), "typed");
    EXPECT_EQ(stored.read.cell(1, R::Mnemonic), "Flow temp - Boiler 1");
    EXPECT_EQ(stored.read.cell(1, R::Position), "0");
    EXPECT_EQ(stored.read.cell(2, R::Position), "4");
    EXPECT_EQ(stored.read.cell(2, R::Address), "12");
    EXPECT_EQ(stored.read.cell(3, R::Address), "");
    EXPECT_EQ(stored.write.cell(0, WriteColumn::Mnemonic), "Valve - ");
    // After the new reads: no write takes its value from a byte a read fills.
    EXPECT_EQ(stored.write.cell(0, WriteColumn::Position), "8");
}

// Each value goes into the lowest run of free bytes that holds it whole,
// around every byte an enabled row of any table uses, the CAN frames' too;
// when one finds no room, nothing is written.
TEST(ImportEdeCommand, PlacesTheValuesInTheGapsOfTheBytesTheConfigurationUses)
{
    Configuration conf;
    conf.folder.write("CAN_Receive_Frames.xml", "<Receive_Frames><row COBID=\"0x181\" Dim=\"2\" Byte1=\"3\" "
                                                "Byte2=\"4\"/></Receive_Frames>");
    // UTF-8 without a byte-order mark, and a settable input: imported for reading only.
    const CliRun run = conf.import("K1;12;Vorlauf \xC3\x84nderung;0;1;;;;;Y;\nK2;12;Zone;21;2;;;;;Y;\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with(", values at 0..1 and 5..8\n")) << run.out;
    const RequestTablesLoad stored = loadRequestTables(conf.access);
    EXPECT_EQ(stored.read.cell(1, ReadColumn::Position), "5");
    EXPECT_EQ(stored.read.cell(1, ReadColumn::Mnemonic), "Vorlauf \xC3\x84nderung - ");
    EXPECT_EQ(stored.read.cell(2, ReadColumn::Position), "0");
    EXPECT_EQ(stored.write.cell(0, WriteColumn::Address), "");

    Configuration full;
    // Bytes 0..1436 taken: no four free bytes are left together.
    full.folder.write("BACnet_Master_Access.xml", storedRequests("0", "1437"));
    const std::string before = contents(full.access);
    const CliRun refused = full.import("K1;12;Flow;0;1;;\n");
    EXPECT_EQ(refused.code, 3);
    EXPECT_TRUE(refused.err.starts_with("1 of the chosen objects was not added")) << refused.err;
    EXPECT_EQ(contents(full.access), before);
}

// Placed after the highest byte in use, the example's boiler controller
// once found no room behind a single read at 1439.
TEST(ImportEdeCommand, AConfigurationWhoseOnlyReadSitsAt1439TakesTheWholeExample)
{
    Configuration conf;
    conf.folder.write("BACnet_Master_Access.xml", storedRequests("1439", "1"));
    const std::filesystem::path example =
        std::filesystem::path(TESSERA_SOURCE_DIR) / "examples" / "EDE" / "BC-200 boiler controller.csv";
    const CliRun run = cli::run({"import-ede", conf.folder.path().string(), example.string(), "--device", "12"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find(", values at 0.."), std::string::npos) << run.out;
    const RequestTablesLoad stored = loadRequestTables(conf.access);
    EXPECT_EQ(stored.read.cell(0, ReadColumn::Position), "1439");
    EXPECT_EQ(stored.read.cell(1, ReadColumn::Position), "0");
    EXPECT_NE(stored.read.cell(5, ReadColumn::Address), "");
}

// A project's EDE file of several devices: each device's objects take its
// address, --only takes one device alone, and --device TEXT alone is refused
// for such a file, naming its devices.
TEST(ImportEdeCommand, SeveralDevicesEachTakeTheirAddress)
{
    const std::string lines = "K1;1050;Flow;0;1;;\nK2;2001;Room;0;1;;\nK3;1050;Pump;4;2;;\n";
    const struct {
        const char* name;
        std::vector<std::string> options;
        int code;
        std::vector<std::string> addresses; // of the new read rows
        std::string err;
    } cases[] = {
        {"each device its address", {"--device", "1050=10", "--device", "2001=11"}, 0, {"10", "11", "10"}, ""},
        {"one device alone", {"--only", "2001", "--device", "11"}, 0, {"11"}, ""},
        {"one device alone, its address by instance", {"--device", "1050=10", "--only", "1050"}, 0, {"10", "10"}, ""},
        {"one address for several devices",
         {"--device", "10"},
         64,
         {},
         "tessera-cli import-ede: the file lists the objects of 2 devices (1050 and 2001): give --device "
         "INSTANCE=TEXT for each, or choose one with --only INSTANCE\n"},
        {"a device without an address",
         {"--device", "1050=10"},
         3,
         {},
         "Device 2001 has no slave ID: type it into the table of devices.\nNothing was written.\n"},
        {"a wrong address",
         {"--device", "1050=10", "--device", "2001=300"},
         3,
         {},
         "Device 2001: Error!! Slave ID must be between 0 and 254\n"},
        {"a device the file does not list",
         {"--only", "7", "--device", "10"},
         2,
         {},
         "tessera-cli import-ede: the file lists no object of device 7 (it lists 1050 and 2001)\nNothing was "
         "written.\n"},
        {"a device given twice", {"--device", "1050=10", "--device", "1050=11"}, 64, {}, ""},
        {"both forms", {"--device", "10", "--device", "1050=10"}, 64, {}, ""},
        {"an instance that is not one", {"--device", "x=10"}, 64, {}, ""},
        {"--only twice", {"--device", "10", "--only", "1050", "--only", "2001"}, 64, {}, ""},
    };
    for (const auto& c : cases) {
        Configuration conf;
        const auto ede = conf.folder.write("project.csv", kHeader + lines);
        std::vector<std::string> arguments = {"import-ede", conf.folder.path().string(), ede.string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CliRun run = cli::run(arguments);
        EXPECT_EQ(run.code, c.code) << c.name << ": " << run.err;
        EXPECT_TRUE(run.err.starts_with(c.err)) << c.name << ": " << run.err;
        const RequestTablesLoad stored = loadRequestTables(conf.access);
        std::vector<std::string> addresses;
        for (std::size_t row = 1; !stored.read.cell(row, ReadColumn::Address).empty(); ++row) {
            addresses.push_back(stored.read.cell(row, ReadColumn::Address));
        }
        EXPECT_EQ(addresses, c.addresses) << c.name;
        if (c.code != 0) {
            EXPECT_EQ(contents(conf.access), kStoredRequests) << c.name;
        }
    }
}

TEST(ImportEdeCommand, WritesNothingUnlessEverythingPasses)
{
    const struct {
        const char* name;
        std::string edeLines;
        std::string device;
        int code;
        std::string err;
    } cases[] = {
        {"a slave ID out of range", "K1;12;AI;0;1;;\n", "255", 3, "Error!! Slave ID must be between 0 and 254\n"},
        {"the tables' check fails", "K1;12;AI;0;3000000000;;\n", "12", 3,
         "Error in Read, row 2!! Instance must be between 0 and 4194303\nNothing was written.\n"},
        {"no object listed", "K1;12;Device;8;1;;\n", "12", 2, "The file lists no object"},
    };
    for (const auto& c : cases) {
        Configuration conf;
        const CliRun run = conf.import(c.edeLines, c.device);
        EXPECT_EQ(run.code, c.code) << c.name;
        EXPECT_TRUE(run.err.starts_with(c.err)) << c.name << ": " << run.err;
        EXPECT_EQ(contents(conf.access), kStoredRequests) << c.name;
    }
}

// Nothing is written unless the code is 0: an unreadable ParGen.xml, a field
// no file can keep, a summary that cannot be printed.
TEST(ImportEdeCommand, WritesNothingWhenTheCodeIsNotZero)
{
    {
        Configuration conf;
        conf.folder.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type>");
        const CliRun refused = conf.import("K1;12;Flow;0;1;;\n");
        EXPECT_EQ(refused.code, 2);
        EXPECT_NE(refused.err.find("ParGen.xml: "), std::string::npos) << refused.err;
        EXPECT_EQ(contents(conf.access), kStoredRequests);
    }
    {
        Configuration conf;
        const CliRun refused = conf.import(std::string("K1;12;Flow\0temperature;0;1;;\n", 29));
        EXPECT_EQ(refused.code, 2);
        EXPECT_TRUE(refused.err.starts_with("Line 9 of the file holds a character no configuration file can keep"))
            << refused.err;
        EXPECT_EQ(contents(conf.access), kStoredRequests);
    }
    {
        Configuration conf;
        const auto ede = conf.folder.write("device 12.csv", kHeader + "K1;12;Flow;0;1;;\n");
        const CliRun full = runFilling(0, {"import-ede", conf.folder.path().string(), ede.string(), "--device", "12"});
        EXPECT_EQ(full.code, 74);
        EXPECT_EQ(contents(conf.access), kStoredRequests);
    }
}

TEST(ImportEdeCommand, ArgumentsAndFolders)
{
    TestFolder folder;
    const auto ede = folder.write("d.csv", kHeader + "K1;1;AI;0;1;;\n");
    const std::string dir = folder.path().string();
    EXPECT_EQ(run({"import-ede", dir, ede.string()}).code, 64) << "the device is missing";
    EXPECT_EQ(run({"import-ede", dir, "--device", "10.0.0.1"}).code, 64) << "the file is missing";
    EXPECT_EQ(run({"import-ede", dir, ede.string(), "--device", "1", "--fast"}).code, 64);
    EXPECT_EQ(run({"import-ede", (folder.path() / "none").string(), ede.string(), "--device", "10.0.0.1"}).code, 66);
    const CliRun missing = run({"import-ede", dir, (folder.path() / "gone.csv").string(), "--device", "10.0.0.1"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("gone.csv: No such file or directory"), std::string::npos) << missing.err;

    // Without ParGen.xml the configuration counts as BACnet/IP, as in the window, and says so.
    const CliRun added = run({"import-ede", dir, ede.string(), "--device", "10.0.0.1"});
    EXPECT_EQ(added.code, 0);
    EXPECT_EQ(added.err, "warning: Select the BACnet Type in the \"Set Communication\" section\n");
    EXPECT_EQ(loadRequestTables(folder.path() / "BACnet_Master_Access.xml").read.cell(0, ReadColumn::Address),
              "10.0.0.1");
}

} // namespace
} // namespace tessera::cli
