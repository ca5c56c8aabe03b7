#include "cli_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "core/base/folder_lock.h"
#include "core/can/frame_columns.h"
#include "core/configuration/stored_tables.h"
#include "core/dbc/dbc_reader.h"
#include "dbc_plant.h"
#include "test_folder.h"
#include "write_fault.h"

namespace tessera::cli {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(TESSERA_SOURCE_DIR) / "tests" / "core" / "dbc" / "data";
// ChillerData 0x3E8, ChillerCommand 0x3E9, ChillerEnergy 29-bit 0x7D0; no node.
const fs::path kChiller = kData / "kvaser_crlf.dbc";
// BoilerStatus (29-bit, sent by Boiler) and GatewayPower reach VK31840, BoilerSetpoint it sends.
const fs::path kBoiler = kData / "vector_candb_crlf_latin1.dbc";
// PumpDiagnostics is a CAN FD message of 64 bytes.
const fs::path kPump = kData / "cantools_multiplexed_canfd_utf8.dbc";

struct Configuration {
    TestFolder folder;
    ConfigurationFiles files = ConfigurationFiles::in(folder.path());

    CliRun import(const fs::path& dbc, std::vector<std::string> options)
    {
        std::vector<std::string> arguments = {"import-dbc", folder.path().string(), dbc.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return run(arguments);
    }

    std::vector<std::string> identifiers(StoredTable table) const
    {
        const TextTable rows = loadStoredTable(files, table).table;
        std::vector<std::string> ids;
        for (std::size_t row : usedRows(rows, columnIndex(ReceiveColumn::CobId))) {
            ids.push_back(rows.cell(row, columnIndex(ReceiveColumn::CobId)));
        }
        return ids;
    }
};

using Ids = std::vector<std::string>;

TEST(ImportDbcCommand, ChoosesTheMessagesByNameIdentifierNodeOrAll)
{
    const struct {
        const char* what;
        fs::path dbc;
        std::vector<std::string> options;
        Ids received;
        Ids sent;
    } cases[] = {
        {"every message in the direction asked for", kChiller, {"--transmit"}, {}, {"0x3E8", "0x3E9", "0x000007D0"}},
        {"by name and by identifier",
         kChiller,
         {"--receive", "--message", "chillerenergy", "--message", "1000"},
         {"0x000007D0", "0x3E8"},
         {}},
        {"the converter's node of the file decides", kBoiler, {"--receive"}, {"0x18FF5001", "0x001"}, {"0x100"}},
        {"the partner named: what it sends is received",
         kBoiler,
         {"--transmit", "--node", "Boiler"},
         {"0x18FF5001"},
         {"0x100"}},
    };
    for (const auto& c : cases) {
        Configuration conf;
        const CliRun result = conf.import(c.dbc, c.options);
        EXPECT_EQ(result.code, 0) << c.what << ": " << result.err;
        EXPECT_EQ(conf.identifiers(StoredTable::CanReceive), c.received) << c.what;
        EXPECT_EQ(conf.identifiers(StoredTable::CanTransmit), c.sent) << c.what;
    }

    Configuration conf;
    const CliRun first = conf.import(kChiller, {"--receive", "--message", "ChillerData"});
    EXPECT_EQ(first.out, "added 1 receive frame to " + conf.files.canReceive.string() + "\n");
    // Again: the frame is there already, named, and nothing is added.
    const CliRun again = conf.import(kChiller, {"--receive", "--message", "ChillerData"});
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(again.out, "added no frame\n");
    EXPECT_EQ(again.err, "1 of the chosen messages was not added again: the frame table holds a frame with its "
                         "identifier already:\nChillerData (0x3E8)\n");
    EXPECT_EQ(conf.identifiers(StoredTable::CanReceive), Ids{"0x3E8"});
}

TEST(ImportDbcCommand, ExitCodes)
{
    Configuration conf;
    const fs::path empty = conf.folder.write("empty.dbc", "VERSION \"\"\nBU_: A\n");
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        int code;
        const char* said;
    } cases[] = {
        {"no direction", {"import-dbc", conf.folder.path().string(), kChiller.string()}, 64, "usage:"},
        {"both directions",
         {"import-dbc", conf.folder.path().string(), kChiller.string(), "--receive", "--transmit"},
         64,
         "usage:"},
        {"no file", {"import-dbc", conf.folder.path().string(), "--receive"}, 64, "usage:"},
        {"a folder that is none",
         {"import-dbc", (conf.folder.path() / "none").string(), kChiller.string(), "--receive"},
         66,
         "is not a configuration folder"},
        {"a database that is not there",
         {"import-dbc", conf.folder.path().string(), (conf.folder.path() / "none.dbc").string(), "--receive"},
         2,
         "The CAN database could not be read:"},
        {"a database of no message",
         {"import-dbc", conf.folder.path().string(), empty.string(), "--receive"},
         2,
         "The file defines no CAN message:"},
        {"a message the file lacks",
         {"import-dbc", conf.folder.path().string(), kChiller.string(), "--receive", "--message", "Boiler"},
         2,
         "defines no message \"Boiler\""},
        {"a CAN FD message",
         {"import-dbc", conf.folder.path().string(), kPump.string(), "--receive", "--message", "PumpDiagnostics"},
         2,
         "PumpDiagnostics (0x0C00ABFE) cannot be imported: CAN FD"},
        {"a node that sends and receives nothing",
         {"import-dbc", conf.folder.path().string(), kChiller.string(), "--receive", "--node", "Nobody"},
         2,
         "the node \"Nobody\" sends and receives no message"},
    };
    for (const auto& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.code, c.code) << c.what << ": " << result.err;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << c.what << ": " << result.err;
    }
    EXPECT_FALSE(fs::exists(conf.files.canReceive));

    // The memory holds six bytes more: ChillerData needs its six, the rest do not fit, and nothing is written.
    std::vector<testing::Attributes> frames;
    for (int n = 0; n < 179; ++n) {
        testing::Attributes row = {{"COBID", std::to_string(n)}, {"Dim", "8"}};
        for (int b = 0; b < 8; ++b) row.emplace_back("Byte" + std::to_string(b + 1), std::to_string(n * 8 + b));
        frames.push_back(row);
    }
    testing::writeText(conf.files.canSend, testing::rowsXml("Transmit_Frames", frames));
    const CliRun full = conf.import(kChiller, {"--receive"});
    EXPECT_EQ(full.code, 3);
    EXPECT_EQ(full.err, "2 of the chosen messages were not added: the frame table has no free row, or the exchange "
                        "memory no room for their data bytes:\nChillerCommand (0x3E9), ChillerEnergy (0x000007D0)\n"
                        "Nothing was written.\n");
    EXPECT_FALSE(fs::exists(conf.files.canReceive));

    const testing::WriteFault fault(testing::WriteFault::failing(WriteStep::Rename, "CAN_Receive_Frames.xml", EIO));
    const CliRun failed = conf.import(kChiller, {"--receive", "--message", "ChillerData"});
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.err.find("cannot write"), std::string::npos) << failed.err;
}

TEST(ImportDbcCommand, AnotherWriterOfTheConfigurationGives75)
{
    Configuration conf;
    const FolderLock other = lockFolder(conf.folder.path(), std::chrono::milliseconds(0));
    ASSERT_TRUE(other.held());
    setWriterWaitForTests(std::chrono::milliseconds(50));
    const CliRun result = conf.import(kChiller, {"--receive"});
    setWriterWaitForTests(kWriterWait);
    EXPECT_EQ(result.code, 75) << result.err;
    EXPECT_FALSE(fs::exists(conf.files.canReceive));
}

TEST(ExportDbcCommand, WritesTheDatabaseAndSaysWhatItLeftOut)
{
    TestFolder folder;
    testing::writeDbcPlant(folder.path());
    const fs::path file = folder.path() / "plant.dbc";
    const CliRun written = run({"export", folder.path().string(), "dbc", file.string()});
    // The plant's second frame of identifier 0x181 is named and left out.
    EXPECT_EQ(written.code, 3);
    EXPECT_EQ(written.err, "tessera-cli export: 1 frame was left out of the database: an earlier frame has the same "
                           "identifier:\ntransmit row 3 (0x181)\n");
    const DbcReadResult read = loadDbcFile(file);
    EXPECT_EQ(read.warnings, std::vector<DbcWarning>{});
    ASSERT_EQ(read.database.messages.size(), 3u);
    EXPECT_EQ(read.database.messages[1].name, "Air_handler");

    TestFolder empty;
    EXPECT_EQ(run({"export", empty.path().string(), "dbc", (empty.path() / "none.dbc").string()}).code, 0);
    EXPECT_EQ(run({"export", folder.path().string(), "dbc", (folder.path() / "no" / "x.dbc").string()}).code, 1);
    testing::writeText(folder.path() / "CAN_Send_Frames.xml", "<Transmit_Frames");
    EXPECT_EQ(run({"export", folder.path().string(), "dbc", file.string()}).code, 2);
    EXPECT_EQ(run({"export", folder.path().string(), "dbc"}).code, 64);
    EXPECT_EQ(run({"export", (folder.path() / "none").string(), "dbc", file.string()}).code, 66);
}

} // namespace
} // namespace tessera::cli
