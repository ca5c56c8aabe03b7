#include "core/handover/configuration_dbc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/can/frame_columns.h"
#include "core/configuration/configuration_import.h"
#include "core/configuration/stored_tables.h"
#include "core/dbc/dbc_import.h"
#include "core/dbc/dbc_reader.h"
#include "core/dbc/dbc_writer.h"
#include "core/language/string_table.h"
#include "dbc_plant.h"
#include "test_folder.h"

namespace tessera {
namespace {

using Texts = std::vector<std::string>;

struct SignalSeen {
    std::string name;
    std::uint32_t startBit;
    std::uint32_t length;
    DbcValueType valueType;
    std::string comment;

    bool operator==(const SignalSeen&) const = default;
};

std::vector<SignalSeen> signalsOf(const DbcMessage& message)
{
    std::vector<SignalSeen> seen;
    for (const DbcSignal& s : message.signalList)
        seen.push_back({s.name, s.startBit, s.length, s.valueType, s.comment});
    return seen;
}

std::optional<std::string> attribute(const DbcMessage& message, std::string_view name)
{
    for (const DbcAttributeValue& value : message.attributes) {
        if (value.name == name) return value.value;
    }
    return std::nullopt;
}

class ConfigurationDbcTest : public ::testing::Test {
protected:
    void SetUp() override { testing::writeDbcPlant(folder.path()); }

    TestFolder folder;
    ConfigurationFiles files = ConfigurationFiles::in(folder.path());
    StringTable english;
};

TEST_F(ConfigurationDbcTest, FramesBecomeMessagesOfTheConverterNodeWithSignalsFromTheirRoutes)
{
    const ConfigurationDbc dbc = configurationDbc(files, {}, english);
    ASSERT_FALSE(dbc.error);
    const DbcDatabase& db = dbc.database;
    ASSERT_EQ(db.nodes.size(), 1u);
    EXPECT_EQ(db.nodes[0].name, "VK31840");
    ASSERT_EQ(db.messages.size(), 3u);

    const DbcMessage& received = db.messages[0];
    EXPECT_EQ(received.name, "Receive_0x181");
    EXPECT_EQ(received.id, 0x181u);
    EXPECT_FALSE(received.extended);
    EXPECT_EQ(received.dlc, 6u);
    EXPECT_EQ(received.sender, "Vector__XXX");
    EXPECT_EQ(signalsOf(received),
              (std::vector<SignalSeen>{{"Setpoint", 0, 32, DbcValueType::Float32,
                                        "Written to BACnet device 192.168.0.20: Analog Output 7, Present Value (85)"},
                                       {"Byte5", 32, 8, DbcValueType::Integer, ""}}));
    EXPECT_EQ(received.signalList[0].receivers, Texts{"VK31840"});
    EXPECT_EQ(attribute(received, "VK31840_TimeOut"), "1000");
    EXPECT_EQ(attribute(received, "GenMsgCycleTime"), std::nullopt);

    const DbcMessage& air = db.messages[1];
    EXPECT_EQ(air.name, "Air_handler");
    EXPECT_EQ(air.comment, "Air handler");
    EXPECT_EQ(air.sender, "VK31840");
    EXPECT_EQ(air.dlc, 8u);
    EXPECT_EQ(signalsOf(air),
              (std::vector<SignalSeen>{{"Supply_temp", 0, 32, DbcValueType::Float32,
                                        "Read from BACnet device 192.168.0.20: Analog Input 3, Present Value (85)"},
                                       {"Pump", 32, 8, DbcValueType::Integer,
                                        "Read from BACnet device 192.168.0.20: Binary Input 1, Present Value (85)"},
                                       {"Binary_Input_2", 40, 1, DbcValueType::Integer,
                                        "Read from BACnet device 192.168.0.20: Binary Input 2, Present Value (85)"},
                                       {"Alarm", 43, 1, DbcValueType::Integer,
                                        "Read from BACnet device 192.168.0.20: Binary Input 3, Present Value (85)"},
                                       {"Byte7", 48, 8, DbcValueType::Integer, ""}}));
    EXPECT_EQ(air.signalList[0].receivers, Texts{"Vector__XXX"});
    EXPECT_EQ(dbcCycleTime(db, air), 500u);
    EXPECT_EQ(dbcSendType(db, air), "CyclicAndSpontaneous");

    // Bytes of a value out of order, or a part of one, are raw bytes.
    const DbcMessage& meter = db.messages[2];
    EXPECT_EQ(meter.name, "Energy_meter");
    EXPECT_EQ(dbcFileIdentifier(meter), 0x98FF5001u);
    EXPECT_EQ(meter.dlc, 4u);
    EXPECT_EQ(signalsOf(meter), (std::vector<SignalSeen>{{"Byte1", 0, 8, DbcValueType::Integer, ""},
                                                         {"Byte2", 8, 8, DbcValueType::Integer, ""},
                                                         {"Byte4", 24, 8, DbcValueType::Integer, ""}}));
    EXPECT_EQ(dbcCycleTime(db, meter), std::nullopt);
    EXPECT_EQ(dbcSendType(db, meter), "Spontaneous");

    // A database names each identifier once: the later frame is named, not written.
    const std::optional<Message> leftOut = dbcFramesLeftOutMessage(dbc);
    ASSERT_TRUE(leftOut);
    EXPECT_EQ(formatMessage(*leftOut, english),
              "1 frame was left out of the database: an earlier frame has the same identifier:\ntransmit row 3 "
              "(0x181)");
}

// The frame window exports its table as edited, the other tables as stored.
TEST_F(ConfigurationDbcTest, AFrameTableInHandIsTakenAsEdited)
{
    StoredTableLoad transmit = loadStoredTable(files, StoredTable::CanTransmit);
    transmit.table.setCell(0, columnIndex(TransmitColumn::Mnemonic), "Air handler 2");
    transmit.table.setCell(1, columnIndex(TransmitColumn::Enable), "N");
    PerStoredTable<const TextTable*> inHand;
    inHand[StoredTable::CanTransmit] = &transmit.table;
    const ConfigurationDbc dbc = configurationDbc(files, inHand, english);
    ASSERT_EQ(dbc.database.messages.size(), 2u);
    EXPECT_EQ(dbc.database.messages[1].name, "Air_handler_2");
    EXPECT_EQ(dbc.database.messages[1].signalList.size(), 5u);

    // A text no file can keep is the refusal its saving would give.
    transmit.table.setCell(0, columnIndex(TransmitColumn::Mnemonic), std::string("Air \xFF handler"));
    EXPECT_TRUE(configurationDbc(files, inHand, english).error);
}

TEST_F(ConfigurationDbcTest, AConfigurationThatCannotBeReadGivesNoDatabase)
{
    testing::writeText(files.canSend, "<Transmit_Frames><row");
    const ConfigurationDbc dbc = configurationDbc(files, {}, english);
    ASSERT_TRUE(dbc.error);
    EXPECT_TRUE(dbc.database.messages.empty());
}

// Frames imported from a database and exported come back as they were when
// the export is imported into an empty configuration: identifiers, types,
// data lengths, times, names and the bytes that take positions.
TEST(ConfigurationDbcRoundTrip, ImportingTheExportGivesBackTheSameFrames)
{
    const std::string chiller = testing::concat(
        {"BU_: Chiller\r\n", "BO_ 1000 ChillerData: 8 Chiller\r\n",
         " SG_ WaterIn : 0|16@1- (0.1,0) [-50|150] \"degC\" VK31840\r\n",
         " SG_ Stage : 47|4@0+ (1,0) [0|15] \"\" VK31840\r\n", " SG_ Alarm : 63|1@1+ (1,0) [0|1] \"\" VK31840\r\n",
         "BO_ 2566869009 ChillerEnergy: 6 Chiller\r\n", " SG_ Energy : 8|32@1+ (1,0) [0|0] \"kWh\" VK31840\r\n",
         "BO_ 1001 ChillerCommand: 3 VK31840\r\n", " SG_ Setpoint : 7|16@0+ (0.1,0) [0|30] \"degC\" Chiller\r\n",
         "BO_ 1002 ChillerMode: 1 VK31840\r\n", " SG_ Mode : 0|2@1+ (1,0) [0|3] \"\" Chiller\r\n",
         "BA_DEF_ BO_ \"GenMsgCycleTime\" INT 0 65535;\r\n",
         "BA_DEF_ BO_ \"GenMsgSendType\" ENUM \"Cyclic\",\"Spontaneous\",\"CyclicIfActive\",\"SpontaneousWithDelay\","
         "\"CyclicAndSpontaneous\";\r\n",
         "BA_ \"GenMsgCycleTime\" BO_ 1000 200;\r\n", "BA_ \"GenMsgCycleTime\" BO_ 1001 1000;\r\n",
         "BA_ \"GenMsgSendType\" BO_ 1001 4;\r\n", "BA_ \"GenMsgSendType\" BO_ 1002 1;\r\n"});

    // Into a configuration, and the export of it into another one, each as the window's first choices take them.
    const auto importInto = [](const std::filesystem::path& folder, const std::string& bytes) {
        const DbcReadResult read = readDbcBytes(bytes);
        const DbcSelection selection(read.database);
        std::vector<DbcChosenMessage> chosen;
        for (const DbcListedMessage& listed : selection.listed()) {
            if (listed.chosen) chosen.push_back({listed.message, listed.direction});
        }
        const ConfigurationFiles files = ConfigurationFiles::in(folder);
        const ImportTables tables(files, {});
        const DbcImportRows rows = dbcImportRows(read.database, chosen, tables.tables());
        const ConfigurationLock lock = lockConfiguration(folder);
        return importIntoConfiguration(files, lock, rows.rows).outcome;
    };
    TestFolder first, second;
    ASSERT_EQ(importInto(first.path(), chiller), ConfigurationImport::Outcome::Written);
    const ConfigurationDbc exported = configurationDbc(ConfigurationFiles::in(first.path()), {}, StringTable());
    ASSERT_FALSE(exported.error);
    ASSERT_EQ(importInto(second.path(), dbcFileBytes(exported.database)), ConfigurationImport::Outcome::Written);

    for (StoredTable table : {StoredTable::CanReceive, StoredTable::CanTransmit}) {
        const TextTable before = loadStoredTable(ConfigurationFiles::in(first.path()), table).table;
        const TextTable after = loadStoredTable(ConfigurationFiles::in(second.path()), table).table;
        ASSERT_EQ(usedRows(before, 2).size(), 2u);
        for (std::size_t row = 0; row < 3; ++row) {
            for (std::size_t column = 1; column < before.columnCount(); ++column) {
                EXPECT_EQ(after.cell(row, column), before.cell(row, column))
                    << storedTableName(table) << " row " << row + 1 << " column " << column;
            }
        }
    }
}

} // namespace
} // namespace tessera
