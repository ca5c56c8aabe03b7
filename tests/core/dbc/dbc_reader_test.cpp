#include "core/dbc/dbc_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dbc/dbc_messages.h"
#include "core/language/string_table.h"
#include "dbc_test_files.h"
#include "test_folder.h"

namespace tessera {
namespace {

using W = DbcWarningKind;

std::vector<std::string> names(const DbcDatabase& database)
{
    std::vector<std::string> list;
    for (const DbcMessage& message : database.messages) list.push_back(message.name);
    return list;
}

std::vector<std::string> texts(const DbcReadResult& result)
{
    const StringTable strings;
    std::vector<std::string> list;
    for (const Message& message : dbcWarningMessages(result)) list.push_back(formatMessage(message, strings));
    return list;
}

// CANdb++'s layout: CR LF, Windows-1252 comments and units, a 29-bit frame
// with Motorola signals, attributes with their defaults, value descriptions,
// a float signal, further senders, and the sections the import does not use.
TEST(DbcReader, ReadsADatabaseAsCandbWritesIt)
{
    const DbcReadResult read = readDbcBytes(dbcTestFile("vector_candb_crlf_latin1.dbc"));
    EXPECT_FALSE(read.problem);
    EXPECT_EQ(texts(read), std::vector<std::string>{});
    const DbcDatabase& db = read.database;
    // VECTOR__INDEPENDENT_SIG_MSG, a message in name only, is left out.
    EXPECT_EQ(names(db), (std::vector<std::string>{"BoilerStatus", "BoilerSetpoint", "GatewayPower"}));
    ASSERT_EQ(db.nodes.size(), 3u);
    EXPECT_EQ(db.nodes[0].name, "Boiler");
    EXPECT_EQ(db.nodes[0].comment, "Gas condensing boiler, cellar");
    EXPECT_EQ(db.comment, "Heating plant bus, building B");
    ASSERT_EQ(db.valueTables.size(), 1u);
    EXPECT_EQ(db.valueTables[0].values, (std::vector<DbcValueName>{{"1", "On"}, {"0", "Off"}}));

    const DbcMessage& status = db.messages[0];
    EXPECT_TRUE(status.extended);
    EXPECT_EQ(status.id, 0x18FF5001u);
    EXPECT_EQ(status.dlc, 8u);
    EXPECT_EQ(status.sender, "Boiler");
    EXPECT_EQ(status.comment, "Sent every 100 ms.\nTemperatures in \xC2\xB0"
                              "C, Motorola byte order.");
    ASSERT_EQ(status.signalList.size(), 5u);
    const DbcSignal& flow = status.signalList[0];
    EXPECT_EQ(flow.startBit, 7u);
    EXPECT_EQ(flow.length, 16u);
    EXPECT_EQ(flow.byteOrder, DbcByteOrder::Motorola);
    EXPECT_FALSE(flow.isSigned);
    EXPECT_DOUBLE_EQ(flow.factor, 0.1);
    EXPECT_DOUBLE_EQ(flow.offset, -40);
    EXPECT_DOUBLE_EQ(flow.maximum, 6513.5);
    EXPECT_EQ(flow.unit, "\xC2\xB0"
                         "C");
    EXPECT_EQ(flow.receivers, (std::vector<std::string>{"Gateway", "VK31840"}));
    EXPECT_EQ(flow.comment, "Vorlauftemperatur (F\xC3\xBChler T1)");
    EXPECT_EQ(flow.attributes, (std::vector<DbcAttributeValue>{{"GenSigStartValue", "400", false}}));
    EXPECT_EQ(status.signalList[2].values, (std::vector<DbcValueName>{{"1", "On"}, {"0", "Off"}}));
    EXPECT_EQ(dbcCycleTime(db, status), 100u);
    EXPECT_EQ(dbcSendType(db, status), "Cyclic");

    const DbcMessage& setpoint = db.messages[1];
    EXPECT_FALSE(setpoint.extended);
    EXPECT_EQ(setpoint.id, 256u);
    EXPECT_TRUE(setpoint.signalList[0].isSigned);
    EXPECT_EQ(setpoint.transmitters, (std::vector<std::string>{"VK31840", "Gateway"}));
    EXPECT_EQ(dbcCycleTime(db, setpoint), 500u);

    const DbcMessage& power = db.messages[2];
    EXPECT_EQ(power.signalList[0].valueType, DbcValueType::Float32);
    // The default cycle time 0 is no cycle; the default send type is a quoted item.
    EXPECT_EQ(dbcCycleTime(db, power), std::nullopt);
    EXPECT_EQ(dbcSendType(db, power), "NoMsgSendType");
    EXPECT_FALSE(dbcSentCyclically(db, power));
}

// cantools' layout: LF, UTF-8, a multiplexed message and a CAN FD one among
// classic frames.
TEST(DbcReader, ReadsMultiplexedAndCanFdMessagesAsCantoolsWritesThem)
{
    const DbcReadResult read = readDbcBytes(dbcTestFile("cantools_multiplexed_canfd_utf8.dbc"));
    EXPECT_EQ(texts(read), std::vector<std::string>{});
    const DbcDatabase& db = read.database;
    EXPECT_EQ(db.version, "1.0");
    EXPECT_EQ(names(db), (std::vector<std::string>{"PumpStatus", "PumpCommand", "PumpDiagnostics"}));
    const auto& mux = db.messages[0].signalList;
    EXPECT_EQ(mux[0].multiplex, DbcMultiplex::Multiplexor);
    EXPECT_EQ(mux[1].multiplex, DbcMultiplex::Multiplexed);
    EXPECT_EQ(mux[1].multiplexValue, 0u);
    EXPECT_EQ(mux[2].multiplexValue, 1u);
    EXPECT_DOUBLE_EQ(mux[3].maximum, 4294967295.0);
    EXPECT_EQ(mux[1].comment, "Drehzahl der Pumpe \xE2\x80\x93 gemessen am L\xC3\xA4ufer");
    EXPECT_EQ(db.messages[2].dlc, 64u);
    EXPECT_EQ(db.messages[2].signalList[1].startBit, 504u);
}

// Kvaser's editor writes every sender as Vector__XXX, two blanks before the
// receivers and the signals from the last byte down.
TEST(DbcReader, ReadsADatabaseAsKvasersEditorWritesIt)
{
    const DbcReadResult read = readDbcBytes(dbcTestFile("kvaser_crlf.dbc"));
    EXPECT_EQ(texts(read), std::vector<std::string>{});
    const DbcDatabase& db = read.database;
    EXPECT_TRUE(db.nodes.empty());
    EXPECT_EQ(names(db), (std::vector<std::string>{"ChillerData", "ChillerCommand", "ChillerEnergy"}));
    EXPECT_EQ(db.messages[0].sender, "Vector__XXX");
    EXPECT_EQ(db.messages[0].signalList[3].receivers, std::vector<std::string>{"Vector__XXX"});
    EXPECT_EQ(db.messages[2].id, 2000u);
    EXPECT_TRUE(db.messages[2].extended);
    EXPECT_EQ(dbcSendType(db, db.messages[0]), "CyclicAndSpontaneous");
    EXPECT_TRUE(dbcSentCyclically(db, db.messages[0]));
    EXPECT_TRUE(dbcSentOnChange(db, db.messages[0]));
    EXPECT_FALSE(dbcSentOnChange(db, db.messages[1]));
}

// Each broken statement costs itself (and a broken message its signals),
// never the messages after it; every warning names its line.
TEST(DbcReader, RefusesMalformedMessagesWithoutLosingTheOthers)
{
    const DbcReadResult read = readDbcBytes(dbcTestFile("malformed_between_good.dbc"));
    EXPECT_EQ(names(read.database), (std::vector<std::string>{"First", "BadSignal", "Outside", "Last"}));
    EXPECT_EQ(read.warnings, (std::vector<DbcWarning>{
                                 {13, W::MessageRefused, "Broken"},
                                 {18, W::SignalRefused, "BadSignal"},
                                 {20, W::MessageRefused, "TooLarge"},
                                 {24, W::SignalOutsideFrame, "Outside.Far"},
                                 {26, W::DuplicateMessage, "0x00A"},
                                 {29, W::UnknownSection, "FOO_"},
                                 {31, W::UnknownMessage, "0x063"},
                                 {32, W::UnknownSignal, "First.Nothing"},
                                 {33, W::StatementSkipped, "CM_"},
                             }));
    EXPECT_TRUE(read.database.messages[1].signalsLeftOut);
    EXPECT_EQ(read.database.messages[1].signalList.size(), 1u);
    EXPECT_EQ(read.database.messages[0].signalList.size(), 1u);
    EXPECT_EQ(read.database.messages[3].signalList[0].name, "Tail");
    EXPECT_EQ(texts(read)[0], "Line 13: the message cannot be read and is left out: Broken");
}

// The same database whatever the file's encoding, mark and line ends.
TEST(DbcReader, ReadsTheSameDatabaseFromEveryEncodingAndLineEnd)
{
    const std::string latin1 = dbcTestFile("vector_candb_crlf_latin1.dbc");
    const DbcDatabase expected = readDbcBytes(latin1).database;
    std::string lf;
    for (char c : latin1) {
        if (c != '\r') lf.push_back(c);
    }
    std::string utf8;
    for (char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8.push_back(c);
        } else {
            utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    for (const std::string& variant : {lf, utf8, "\xEF\xBB\xBF" + utf8}) {
        const DbcReadResult read = readDbcBytes(variant);
        EXPECT_TRUE(read.warnings.empty());
        EXPECT_EQ(read.database, expected);
    }
}

std::string messages(std::size_t count, std::size_t signalsEach)
{
    std::string text = "VERSION \"\"\nBU_: A\n";
    for (std::size_t m = 0; m < count; ++m) {
        text += "BO_ " + std::to_string(m % 2000 + (m / 2000) * 0x10000 + 0x80000000u) + " M" + std::to_string(m) +
                ": 8 A\n";
        for (std::size_t s = 0; s < signalsEach; ++s) {
            text += " SG_ S" + std::to_string(s) + " : 0|8@1+ (1,0) [0|0] \"\" A\n";
        }
    }
    return text;
}

// What the reader keeps stays bounded whatever the file holds, and it says
// where it stopped.
TEST(DbcReader, KeepsWithinItsBoundsAndSaysWhere)
{
    const DbcReadResult many = readDbcBytes(messages(kMaxDbcMessages + 5, 0));
    EXPECT_EQ(many.database.messages.size(), kMaxDbcMessages);
    ASSERT_EQ(many.warnings.size(), 1u);
    EXPECT_EQ(many.warnings[0].kind, W::TooManyMessages);
    EXPECT_EQ(many.warnings[0].line, 3 + kMaxDbcMessages);

    const DbcReadResult wide = readDbcBytes(messages(1, kMaxDbcSignalsPerMessage + 1));
    EXPECT_EQ(wide.database.messages[0].signalList.size(), kMaxDbcSignalsPerMessage);
    EXPECT_TRUE(wide.database.messages[0].signalsLeftOut);
    EXPECT_EQ(wide.warnings, (std::vector<DbcWarning>{{4 + kMaxDbcSignalsPerMessage, W::TooManySignals, "M0"}}));

    const DbcReadResult longText = readDbcBytes("CM_ \"" + std::string(kMaxDbcTextLength + 10, 'x') + "\";\n");
    EXPECT_EQ(longText.database.comment.size(), kMaxDbcTextLength);
    EXPECT_EQ(longText.warnings, (std::vector<DbcWarning>{{1, W::TextShortened, ""}}));

    std::string noise;
    for (std::size_t i = 0; i < kMaxDbcWarnings + 7; ++i) noise += "JUNK_\n";
    const DbcReadResult noisy = readDbcBytes(noise);
    EXPECT_EQ(noisy.warnings.size(), kMaxDbcWarnings);
    EXPECT_EQ(noisy.warningsLeftOut, 7u);
    EXPECT_EQ(texts(noisy).back(), "7 further warnings are not listed.");
}

TEST(DbcReader, NamesTheFileAndTheReasonWhenItCannotBeRead)
{
    const TestFolder folder;
    const DbcReadResult missing = loadDbcFile(folder.path() / "bus.dbc");
    ASSERT_TRUE(missing.problem);
    EXPECT_NE(missing.problem->file.find("bus.dbc"), std::string::npos);
    EXPECT_FALSE(missing.problem->reason.empty());
    EXPECT_TRUE(missing.database.messages.empty());

    const DbcReadResult read = loadDbcFile(folder.write("bus.dbc", dbcTestFile("kvaser_crlf.dbc")));
    EXPECT_FALSE(read.problem);
    EXPECT_EQ(read.database.messages.size(), 3u);
}

} // namespace
} // namespace tessera
