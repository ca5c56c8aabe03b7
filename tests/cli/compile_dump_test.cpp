#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "cli_run.h"
#include "configuration_writer.h"
#include "core/base/atomic_file.h"
#include "core/platform/paths.h"
#include "test_folder.h"
#include "write_fault.h"

namespace tessera::cli {
namespace {

namespace fs = std::filesystem;
using testing::accessXml;
using testing::elementsXml;
using testing::rowsXml;
using testing::writeText;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(CompileCommand, EmptyConfigurationWritesBothBanks)
{
    TestFolder folder;
    const CliRun result = run({"compile", folder.path().string()});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_TRUE(contains(result.out, "bank type: 0\nCAN frames: 0\nBACnet requests: 0\n")) << result.out;
    EXPECT_EQ(fs::file_size(folder.path() / "bin" / "bank1.bin"), 34816u);
    EXPECT_EQ(fs::file_size(folder.path() / "bin" / "bank2.bin"), 0u);
}

TEST(CompileCommand, BankTypeOutsideZeroToTwoWritesTheFilesAndExitsWith3)
{
    TestFolder folder;
    folder.write("ParGen.xml", elementsXml("Par_Gen", {{"BACnet_Master_Type", "7"}}));
    const CliRun result = run({"compile", folder.path().string()});
    EXPECT_EQ(result.code, 3);
    EXPECT_TRUE(contains(result.out, "bank type: 7\n")) << result.out;
    EXPECT_TRUE(contains(result.err, "Error with banks created!\n")) << result.err;
    EXPECT_TRUE(fs::exists(folder.path() / "bin" / "bank1.bin"));
    EXPECT_TRUE(fs::exists(folder.path() / "bin" / "bank2.bin"));
}

TEST(CompileCommand, MalformedFileExitsWith2AndWritesNothing)
{
    TestFolder folder;
    const fs::path file = folder.write("CAN_Receive_Frames.xml", "<Receive_Frames><row>");
    const CliRun result = run({"compile", folder.path().string()});
    EXPECT_EQ(result.code, 2);
    EXPECT_TRUE(contains(result.err, file.string())) << result.err;
    EXPECT_FALSE(fs::exists(folder.path() / "bin"));
}

TEST(CompileCommand, UnwritableBankExitsWith1)
{
    TestFolder folder;
    folder.makeFolder("bin/bank1.bin");
    const CliRun result = run({"compile", folder.path().string()});
    EXPECT_EQ(result.code, 1);
    EXPECT_TRUE(contains(result.err, (folder.path() / "bin" / "bank1.bin").string())) << result.err;

    EXPECT_EQ(run({"compile", (folder.path() / "no such folder").string()}).code, 66);
    EXPECT_FALSE(fs::exists(folder.path() / "no such folder"));
    EXPECT_EQ(run({"compile"}).code, 64);
}

TEST(CompileCommand, ABank2ThatCannotReplaceTheOldOneSaysWhichBankFileIsNew)
{
    TestFolder folder;
    const testing::WriteFault fault(testing::WriteFault::failing(WriteStep::Rename, "bank2.bin", EIO));
    const CliRun result = run({"compile", folder.path().string()});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err, "tessera-cli compile: Error! The bank files do not belong together: " +
                              (folder.path() / "bin" / "bank1.bin").string() + " is new, " +
                              (folder.path() / "bin" / "bank2.bin").string() +
                              " is still the old one, it could not be replaced: Input/output error\n");
}

TEST(CompileCommand, FilesThatCannotBeReadExitWith2AndWriteNothing)
{
    const struct {
        const char* file;
        void (*make)(const fs::path& file);
        const char* reason;
    } cases[] = {
        {"ParGen.xml", [](const fs::path& file) { writeText(file, "<a/><Par_Gen/>"); },
         "more than one top-level element at offset 5"},
        {"ParGen.xml", [](const fs::path& file) { fs::create_directory(file); }, "a folder, not a file"},
#ifndef _WIN32
        // Windows has no FIFOs in the file system and lets only administrators make links.
        {"CAN_Send_Frames.xml", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "a FIFO, not a regular file"},
        {"BACnet_Master_Access.xml", [](const fs::path& file) { fs::create_symlink(file.string() + ".gone", file); },
         "a symbolic link to a file that does not exist"},
#endif
    };
    for (const auto& c : cases) {
        TestFolder folder;
        const fs::path file = folder.path() / c.file;
        c.make(file);
        const CliRun result = run({"compile", folder.path().string()});
        EXPECT_EQ(result.code, 2) << c.reason;
        EXPECT_TRUE(contains(result.err, file.string() + ": " + c.reason)) << result.err;
        EXPECT_FALSE(fs::exists(folder.path() / "bin")) << c.reason;
    }
}

TEST(CompileCommand, AFolderWithoutAnyConfigurationFileIsCompiledWithAWarning)
{
    TestFolder folder;
    const CliRun empty = run({"compile", folder.path().string()});
    EXPECT_EQ(empty.code, 0);
    EXPECT_TRUE(contains(empty.err, "warning: none of the configuration files (ParGen.xml, BACnet_Master_Access.xml, "
                                    "CAN_Receive_Frames.xml, CAN_Send_Frames.xml) exists in " +
                                        folder.path().string() + "; the banks hold the defaults\n"))
        << empty.err;

    folder.write("CAN_Send_Frames.xml", rowsXml("Transmit_Frames", {}));
    EXPECT_EQ(run({"compile", folder.path().string()}).err, "");
}

// The summary goes out before the banks are written: a standard output that
// cannot take it leaves the old bank files, and the code says so.
TEST(CompileCommand, ASummaryThatCannotBePrintedWritesNoBank)
{
    TestFolder folder;
    const CliRun full = runFilling(0, {"compile", folder.path().string()});
    EXPECT_EQ(full.code, 74);
    EXPECT_FALSE(fs::exists(folder.path() / "bin" / "bank1.bin"));
}

// The files are written, but a script must not take them for a finished
// configuration: exit 3 with the count of what was left out.
TEST(CompileCommand, WhatDidNotFitIsNamedAndExitsThree)
{
    TestFolder folder;
    std::vector<testing::Attributes> reads(1030, {{"IP_Address_Slave_ID", "1.2.3.4"}});
    reads.front().push_back({"Destination_Length", "M8"});
    reads.front().push_back({"Destination_Address", "1,2,3,4,5,6,7,8,9"});
    folder.write("BACnet_Master_Access.xml", accessXml(reads, {}));
    folder.write("CAN_Send_Frames.xml", rowsXml("Transmit_Frames", std::vector<testing::Attributes>(1025)));
    const CliRun result = run({"compile", folder.path().string()});
    EXPECT_EQ(result.code, 3);
    EXPECT_TRUE(fs::exists(folder.path() / "bin" / "bank2.bin"));
    EXPECT_TRUE(contains(result.out, "CAN frames: 1024\nBACnet requests: 1024\n")) << result.out;
    EXPECT_TRUE(contains(result.err, "warning: 1 enabled CAN frame beyond")) << result.err;
    EXPECT_TRUE(contains(result.err, "warning: 6 enabled BACnet requests beyond")) << result.err;
    EXPECT_TRUE(contains(result.err, "warning: 1 destination address byte beyond 8")) << result.err;
}

// Folder names come in as UTF-8 and reach the system unchanged, on Windows
// through its wide calls.
TEST(CompileCommand, AConfigurationNamedInAnyScriptIsCompiledDumpedAndChecked)
{
    TestFolder folder;
    const fs::path plant = folder.path() / u8"Kessel Süd Δ";
    folder.write(plant / "ParGen.xml", elementsXml("Par_Gen", {{"BACnet_Master_Type", "1"}}));
    const std::string name = utf8FromPath(plant);
    const std::string bank1 = utf8FromPath(plant / "bin" / "bank1.bin");

    const CliRun compiled = run({"compile", name});
    EXPECT_EQ(compiled.code, 0) << compiled.err;
    EXPECT_TRUE(contains(compiled.out, "bank type: 1\n")) << compiled.out;
    EXPECT_TRUE(contains(compiled.out, "wrote " + bank1 + " (34816 bytes)")) << compiled.out;
    EXPECT_EQ(fs::file_size(plant / "bin" / "bank1.bin"), 34816u);
    EXPECT_EQ(run({"dump", bank1}).code, 0);
    const CliRun checked = run({"check", name});
    EXPECT_TRUE(checked.err.empty()) << checked.err;
}

class DumpCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.write("ParGen.xml", elementsXml("Par_Gen", {{"BACnet_Master_Type", "0"},
                                                            {"BACnet_Master_IP_Device_Name", "Plant"},
                                                            {"CAN_Baudrate", "5"}}));
        folder_.write("CAN_Receive_Frames.xml",
                      rowsXml("Receive_Frames",
                              {{{"COBID", "291"}, {"Dim", "2"}, {"TimeOut", "500"}, {"Byte1", "0"}, {"Byte2", "1"}}}));
        folder_.write("CAN_Send_Frames.xml", rowsXml("Transmit_Frames", {{{"COBID", "419364865"},
                                                                          {"CAN_Type", "2.0B (29 bits)"},
                                                                          {"Dim", "1"},
                                                                          {"OnChange", "Y"},
                                                                          {"OnTimer", "Y"},
                                                                          {"Time", "100"},
                                                                          {"Byte1", "1439"}}}));
        folder_.write("BACnet_Master_Access.xml", accessXml({{{"IP_Address_Slave_ID", "192.168.0.20"},
                                                              {"Object_Type", "Analog Input"},
                                                              {"Instance", "3"},
                                                              {"Property", "Present Value (85)"},
                                                              {"NumByte", "4"},
                                                              {"Position", "10"}}},
                                                            {{{"IP_Address_Slave_ID", "10.0.0.5"},
                                                              {"Object_Type", "Analog Value"},
                                                              {"Data_Type", "Real"},
                                                              {"Property", "Present Value (85)"},
                                                              {"Priority", "8"},
                                                              {"Enable_Destination", "Y"},
                                                              {"Destination_Network", "5"},
                                                              {"Destination_Length", "6"},
                                                              {"Destination_Address", "192.168.1.7:47808"},
                                                              {"OnChange", "Y"}}}));
        ASSERT_EQ(run({"compile", folder_.path().string()}).code, 0);
    }

    fs::path bank(const char* name) const { return folder_.path() / "bin" / name; }

    TestFolder folder_;
};

TEST_F(DumpCommand, Bank1ShowsEveryGeneralFieldAndTheFramesInUse)
{
    const CliRun result = run({"dump", bank("bank1.bin").string()});
    ASSERT_EQ(result.code, 0) << result.err;
    const char* const lines[] = {
        "  0x000  CAN bit rate                       125000 bit/s\n",
        "  0x028  IP address                         192.168.0.10\n",
        "  0x030  gateway                            255.255.255.255\n",
        "  0x050  BACnet device name                 \"Plant\" (bytes 50 6C 61 6E 74 00 00 00 00 00 00 00 00 00 00 "
        "00)\n",
        "  0x060  network flags 1                    0x04 BACnet/IP\n",
        "  0x070  CAN frames in use                  2\n",
        "  0x104  BACnet requests in bank 2          2\n",
        "  0x138  BACnet/IP UDP port                 47808\n",
        "  0x158  reserved, 1568 bytes to 0x777      all zero\n",
        "  0x7FC  checksum                           6280 (0x1888), matches\n",
        "  frame 0: receive, identifier 0x123 (11-bit), length 2, period 0 ms, timeout 500 ms, positions 0, 1, None, "
        "None, None, None, None, None\n",
        "  frame 1: transmit + on change + on timer, identifier 0x18FF0001 (29-bit), length 1, period 100 ms, timeout "
        "0 ms, positions 1439, None, None, None, None, None, None, None\n",
    };
    for (const char* line : lines) EXPECT_TRUE(contains(result.out, line)) << line << "\nin:\n" << result.out;
    EXPECT_FALSE(contains(result.out, "frame 2"));
}

TEST_F(DumpCommand, Bank2ShowsEachRequest)
{
    const CliRun result = run({"dump", bank("bank2.bin").string()});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out,
              "bank 2: 96 bytes, 2 BACnet requests\n"
              "  request 0: read, device 192.168.0.20, object type Analog Input (0), instance 3, property Present "
              "Value (85), data type Null (0), priority 0, bytes 4, position 10, start bit 0, poll time 1000 ms, max "
              "errors 0, flags BACnet/IP, destination disabled, network 1, length 1, address 00 00 00 00 00 00 00 "
              "00, value 1\n"
              "  request 1: write, device 10.0.0.5, object type Analog Value (2), instance 0, property Present Value "
              "(85), data type Real (4), priority 8, bytes 0, position 0, start bit 0, poll time 0 ms, max errors 0, "
              "flags BACnet/IP + on change, destination enabled, network 5, length 6, address C0 A8 01 07 BA C0 00 "
              "00 (192.168.1.7:47808), value 1\n");
}

TEST_F(DumpCommand, AChangedChecksumAndAWrongSizeAreReported)
{
    auto bytes = *readWholeFile(bank("bank1.bin"));
    bytes[0x8000 + 0x100] = 9;
    ASSERT_TRUE(writeFileAtomically(bank("bank1.bin"), bytes).ok());
    EXPECT_TRUE(contains(run({"dump", bank("bank1.bin").string()}).out,
                         "checksum                           6280 (0x1888), does not match the bytes' sum 6289"));

    ASSERT_TRUE(writeFileAtomically(bank("bank2.bin"), std::string(50, '\0')).ok());
    const CliRun wrongSize = run({"dump", bank("bank2.bin").string()});
    EXPECT_EQ(wrongSize.code, 1);
    EXPECT_TRUE(contains(wrongSize.err, "50 bytes")) << wrongSize.err;
    EXPECT_EQ(run({"dump", (folder_.path() / "none.bin").string()}).code, 1);
}

TEST_F(DumpCommand, OnlyARegularFileOfABanksSizeIsRead)
{
#ifndef _WIN32
    ::mkfifo((folder_.path() / "fifo").c_str(), 0600);
#endif
    const struct {
        fs::path file;
        const char* reason;
    } cases[] = {
        {folder_.path(), "a folder, not a file"},
#ifndef _WIN32
        {folder_.path() / "fifo", "a FIFO, not a regular file"},
        {"/dev/zero", "a character device, not a regular file"},
#else
        {folder_.path() / "NUL", "a character device, not a regular file"},
#endif
        {folder_.write("big.bin", std::string(49153, '\0')), "larger than 49152 bytes"},
    };
    for (const auto& c : cases) {
        const CliRun dump = run({"dump", c.file.string()});
        EXPECT_EQ(dump.code, 1) << c.reason;
        EXPECT_EQ(dump.out, "") << c.reason;
        EXPECT_EQ(dump.err, "tessera-cli dump: cannot read " + c.file.string() + ": " + c.reason + "\n");
    }
}

TEST_F(DumpCommand, RecordsBeyondTheCountAndUnknownBitsAreShown)
{
    auto bytes = *readWholeFile(bank("bank1.bin"));
    const std::size_t frame = 5 * 32;
    bytes[frame + 3] = '\x60';  // identifier bits 29 and 30
    bytes[frame + 12] = '\x01'; // a reserved byte
    bytes[frame + 13] = '\x09'; // transmit and an unknown bit
    ASSERT_TRUE(writeFileAtomically(bank("bank1.bin"), bytes).ok());
    const CliRun result = run({"dump", bank("bank1.bin").string()});
    EXPECT_TRUE(contains(result.out, "  frame 5 (beyond the count): transmit + bits 0x08, identifier 0x000 (11-bit), "
                                     "identifier bits 0x60000000, length 0, period 0 ms, timeout 0 ms, positions "
                                     "None, None, None, None, None, None, None, None, reserved bytes 12 and 15: 01 "
                                     "00\n"))
        << result.out;
}

} // namespace
} // namespace tessera::cli
