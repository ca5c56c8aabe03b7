#include "core/dbc/dbc_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "core/dbc/dbc_reader.h"
#include "dbc_test_files.h"
#include "test_folder.h"
#include "write_fault.h"

namespace tessera {
namespace {

DbcDatabase smallDatabase()
{
    DbcDatabase db;
    db.nodes = {{"VK31840", "", {}}};
    DbcMessage sent;
    sent.id = 0x18FF5001;
    sent.extended = true;
    sent.name = "Plant_Values";
    sent.dlc = 3;
    sent.sender = "VK31840";
    DbcSignal temperature;
    temperature.name = "Room_temp";
    temperature.length = 16;
    temperature.factor = 0.1;
    temperature.offset = -40;
    temperature.minimum = -40;
    temperature.maximum = 6513.5;
    temperature.unit = "\xC2\xB0"
                       "C";
    temperature.receivers = {"Vector__XXX"};
    temperature.comment = "Device 1001, \"Analog Value\" 3,\nPresent Value, read";
    DbcSignal raw;
    raw.name = "Byte3";
    raw.startBit = 16;
    raw.length = 8;
    raw.receivers = {"Vector__XXX"};
    sent.signalList = {temperature, raw};
    db.messages.push_back(sent);
    setDbcCycleTime(db, db.messages[0], 1000);
    DbcMessage received;
    received.id = 0x100;
    received.name = "Setpoint";
    received.dlc = 1;
    received.sender = "Vector__XXX";
    DbcSignal bit;
    bit.name = "Run";
    bit.startBit = 7;
    bit.byteOrder = DbcByteOrder::Motorola;
    bit.isSigned = true;
    bit.receivers = {"VK31840"};
    received.signalList = {bit};
    db.messages.push_back(received);
    return db;
}

// The layout CANdb++ writes, in Windows-1252 since every character has a place there.
TEST(DbcWriter, WritesTheLayoutOfCandb)
{
    const std::string expected = "VERSION \"\"\r\n\r\n\r\nNS_ : \r\n"
                                 "\tNS_DESC_\r\n\tCM_\r\n\tBA_DEF_\r\n\tBA_\r\n\tVAL_\r\n\tCAT_DEF_\r\n\tCAT_\r\n"
                                 "\tFILTER\r\n\tBA_DEF_DEF_\r\n\tEV_DATA_\r\n\tENVVAR_DATA_\r\n\tSGTYPE_\r\n"
                                 "\tSGTYPE_VAL_\r\n\tBA_DEF_SGTYPE_\r\n\tBA_SGTYPE_\r\n\tSIG_TYPE_REF_\r\n"
                                 "\tVAL_TABLE_\r\n\tSIG_GROUP_\r\n\tSIG_VALTYPE_\r\n\tSIGTYPE_VALTYPE_\r\n"
                                 "\tBO_TX_BU_\r\n\tBA_DEF_REL_\r\n\tBA_REL_\r\n\tBA_DEF_DEF_REL_\r\n\tBU_SG_REL_\r\n"
                                 "\tBU_EV_REL_\r\n\tBU_BO_REL_\r\n\tSG_MUL_VAL_\r\n\r\n"
                                 "BS_:\r\n\r\nBU_: VK31840\r\n\r\n\r\n"
                                 "BO_ 2566868993 Plant_Values: 3 VK31840\r\n"
                                 " SG_ Room_temp : 0|16@1+ (0.1,-40) [-40|6513.5] \"\xB0"
                                 "C\" Vector__XXX\r\n"
                                 " SG_ Byte3 : 16|8@1+ (1,0) [0|0] \"\" Vector__XXX\r\n\r\n"
                                 "BO_ 256 Setpoint: 1 Vector__XXX\r\n"
                                 " SG_ Run : 7|1@0- (1,0) [0|0] \"\" VK31840\r\n\r\n\r\n"
                                 "CM_ SG_ 2566868993 Room_temp \"Device 1001, \\\"Analog Value\\\" 3,\r\n"
                                 "Present Value, read\";\r\n"
                                 "BA_DEF_ BO_  \"GenMsgCycleTime\" INT 0 65535;\r\n"
                                 "BA_DEF_DEF_  \"GenMsgCycleTime\" 0;\r\n"
                                 "BA_ \"GenMsgCycleTime\" BO_ 2566868993 1000;\r\n\r\n";
    EXPECT_EQ(dbcFileBytes(smallDatabase()), expected);
}

TEST(DbcWriter, WritesUtf8WhenACharacterHasNoPlaceInWindows1252)
{
    DbcDatabase db = smallDatabase();
    db.messages[0].comment = "Flow \xE2\x86\x92 return, 5 \xE2\x82\xAC"; // an arrow, the euro sign
    const std::string bytes = dbcFileBytes(db);
    EXPECT_NE(bytes.find("\"\xC2\xB0"
                         "C\""),
              std::string::npos);
    EXPECT_EQ(readDbcBytes(bytes).database, db);

    db.messages[0].comment = "5 \xE2\x82\xAC";
    EXPECT_NE(dbcFileBytes(db).find("\"5 \x80\""), std::string::npos);
    EXPECT_EQ(readDbcBytes(dbcFileBytes(db)).database, db);
}

TEST(DbcWriter, MendsNamesThatAreNoDbcNames)
{
    DbcDatabase db = smallDatabase();
    db.messages[0].name = "Plant values (hall 2)";
    db.messages[0].signalList[0].name = "1st floor";
    const DbcDatabase read = readDbcBytes(dbcFileBytes(db)).database;
    EXPECT_EQ(read.messages[0].name, "Plant_values_hall_2");
    EXPECT_EQ(read.messages[0].signalList[0].name, "_1st_floor");
}

TEST(DbcWriter, MakesNamesFromFreeText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Room temp. 1", "Room_temp_1"},
        {"AI1", "AI1"},
        {"  -- Vorlauf \xC3\xBC"
         "ber alles --",
         "Vorlauf_ber_alles"},
        {"3 way valve", "_3_way_valve"},
        {"already_valid_Name_9", "already_valid_Name_9"},
        {"A name much longer than thirty-two characters", "A_name_much_longer_than_thirty_t"},
        {"!!!", ""},
        {"", ""},
    };
    for (const auto& [text, name] : cases) {
        EXPECT_EQ(dbcName(text), name) << text;
        if (*name != '\0') {
            EXPECT_TRUE(isDbcName(name)) << name;
        }
    }
    const std::vector<std::string> taken = {"Pump", "Pump_2", "A_name_much_longer_than_thirty_t"};
    EXPECT_EQ(uniqueDbcName("Pump", taken, "x"), "Pump_3");
    EXPECT_EQ(uniqueDbcName("A name much longer than thirty-two characters", taken, "x"),
              "A_name_much_longer_than_thirty_2");
    EXPECT_EQ(uniqueDbcName("???", taken, "Analog Value 3"), "Analog_Value_3");
}

TEST(DbcWriter, AFailedWriteLeavesTheOldFile)
{
    const TestFolder folder;
    const auto file = folder.write("bus.dbc", "old");
    {
        const testing::WriteFault fault(testing::WriteFault::failing(WriteStep::WriteTemporary, "bus.dbc", ENOSPC));
        const IoResult result = writeDbcFile(file, smallDatabase());
        EXPECT_FALSE(result.ok());
    }
    EXPECT_EQ(readWholeFile(file), "old");
    ASSERT_TRUE(writeDbcFile(file, smallDatabase()).ok());
    EXPECT_EQ(loadDbcFile(file).database, smallDatabase());
}

// Writing what was read loses nothing the model keeps.
TEST(DbcWriter, WritesBackTheDatabasesOfTheToolsUnchanged)
{
    for (const char* name :
         {"vector_candb_crlf_latin1.dbc", "cantools_multiplexed_canfd_utf8.dbc", "kvaser_crlf.dbc"}) {
        const DbcDatabase read = readDbcBytes(dbcTestFile(name)).database;
        const DbcReadResult again = readDbcBytes(dbcFileBytes(read));
        EXPECT_TRUE(again.warnings.empty()) << name;
        EXPECT_EQ(again.database, read) << name;
    }
}

// Databases made at random: names, identifiers of both formats, signals in
// both byte orders, multiplexing, texts with quotes, line ends and letters
// beyond ASCII, attributes and value descriptions.
class RandomDatabase {
public:
    explicit RandomDatabase(unsigned seed) : random_(seed) {}

    DbcDatabase make()
    {
        DbcDatabase db;
        db.version = text();
        db.comment = pick(2) ? text() : "";
        for (int n = number(0, 3); n > 0; --n) db.nodes.push_back({uniqueName(), pick(2) ? text() : "", {}});
        for (int n = number(0, 2); n > 0; --n) db.valueTables.push_back({uniqueName(), values()});
        db.attributeDefinitions = {definition(DbcAttributeDefinition::Object::Message, "GenMsgCycleTime"),
                                   definition(DbcAttributeDefinition::Object::Signal, uniqueName()),
                                   definition(DbcAttributeDefinition::Object::Network, uniqueName())};
        db.attributeDefinitions[2].kind = DbcAttributeDefinition::Kind::Enum;
        db.attributeDefinitions[2].items = {text(), text()};
        db.attributeDefinitions[2].minimum.clear();
        db.attributeDefinitions[2].maximum.clear();
        db.attributes = {{db.attributeDefinitions[2].name, "1", false}};
        std::vector<std::uint32_t> used;
        for (int n = number(0, 6); n > 0; --n) {
            DbcMessage m;
            m.extended = pick(2);
            do {
                m.id = static_cast<std::uint32_t>(number(0, m.extended ? 0x1FFFFFFF : 0x7FF));
            } while (std::find(used.begin(), used.end(), dbcFileIdentifier(m)) != used.end());
            used.push_back(dbcFileIdentifier(m));
            m.name = uniqueName();
            m.dlc = pick(8) ? 64u : static_cast<std::uint32_t>(number(1, 8));
            m.sender = db.nodes.empty() || pick(2) ? std::string(kDbcNoNode) : db.nodes[0].name;
            if (pick(3)) m.transmitters = {uniqueName(), uniqueName()};
            m.comment = pick(2) ? text() : "";
            if (pick(2)) m.attributes = {{"GenMsgCycleTime", std::to_string(number(1, 65535)), false}};
            for (int s = number(0, 5); s > 0; --s) m.signalList.push_back(signal(m.dlc, s == 1 && pick(2)));
            db.messages.push_back(std::move(m));
        }
        return db;
    }

private:
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool pick(int oneIn) { return number(1, oneIn) == 1; }
    double real()
    {
        const double choices[] = {
            0, 1, -1, 0.1, 0.001, 1e-07, 3.5e12, -273.15, std::uniform_real_distribution<double>(-1e6, 1e6)(random_)};
        return choices[number(0, 8)];
    }
    std::string uniqueName()
    {
        static const char* const parts[] = {"Temp", "flow", "Pump", "_x", "Valve9", "SIG", "m", "Byte"};
        std::string name = parts[number(0, 7)];
        name += parts[number(0, 7)];
        return name + "_" + std::to_string(++serial_);
    }
    std::string text()
    {
        static const char* const words[] = {"Boiler",
                                            "\"quoted\"",
                                            "back\\slash",
                                            "\xC2\xB0"
                                            "C",
                                            "\xE2\x82\xAC",
                                            "line\nbreak",
                                            "Gr\xC3\xBC\xC3\x9F"
                                            "e",
                                            "50%",
                                            "a; b",
                                            "x_y",
                                            "//not a comment"};
        std::string t;
        for (int n = number(0, 4); n > 0; --n) t += std::string(words[number(0, 10)]) + " ";
        return t;
    }
    std::vector<DbcValueName> values()
    {
        std::vector<DbcValueName> list;
        for (int n = number(0, 3); n > 0; --n) list.push_back({std::to_string(number(-5, 300)), text()});
        return list;
    }
    DbcAttributeDefinition definition(DbcAttributeDefinition::Object object, std::string name)
    {
        DbcAttributeDefinition d;
        d.object = object;
        d.name = std::move(name);
        d.minimum = "0";
        d.maximum = std::to_string(number(1, 100000));
        if (pick(2)) d.defaultValue = DbcAttributeValue{d.name, "0", false};
        return d;
    }
    DbcSignal signal(std::uint32_t dlc, bool multiplexor)
    {
        DbcSignal s;
        s.name = uniqueName();
        s.length = static_cast<std::uint32_t>(number(1, static_cast<int>(std::min<std::uint32_t>(dlc * 8, 64))));
        s.byteOrder = pick(2) ? DbcByteOrder::Motorola : DbcByteOrder::Intel;
        if (s.byteOrder == DbcByteOrder::Intel) {
            s.startBit = static_cast<std::uint32_t>(number(0, static_cast<int>(dlc * 8 - s.length)));
        } else {
            s.startBit = static_cast<std::uint32_t>(number(0, 7));
        }
        s.isSigned = pick(2);
        s.valueType = s.length == 32 && pick(2) ? DbcValueType::Float32 : DbcValueType::Integer;
        if (multiplexor) {
            s.multiplex = DbcMultiplex::Multiplexor;
        } else if (pick(3)) {
            s.multiplex = pick(4) ? DbcMultiplex::MultiplexedMultiplexor : DbcMultiplex::Multiplexed;
            s.multiplexValue = static_cast<std::uint32_t>(number(0, 300));
        }
        s.factor = real();
        s.offset = real();
        s.minimum = real();
        s.maximum = real();
        s.unit = pick(2) ? text() : "";
        s.receivers = {pick(2) ? std::string(kDbcNoNode) : uniqueName()};
        if (pick(3)) s.receivers.push_back(uniqueName());
        s.comment = pick(2) ? text() : "";
        s.values = values();
        return s;
    }

    std::mt19937 random_;
    int serial_ = 0;
};

TEST(DbcWriter, ReadsBackEveryDatabaseItWrites)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const DbcDatabase db = RandomDatabase(seed).make();
        const DbcReadResult read = readDbcBytes(dbcFileBytes(db));
        ASSERT_EQ(read.database, db) << "seed " << seed << "\n" << dbcFileBytes(db);
    }
}

} // namespace
} // namespace tessera
