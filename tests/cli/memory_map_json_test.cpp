// The JSON of memory-map read by a JSON parser, as a script reads it.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli_run.h"
#include "memory_map_configuration.h"
#include "test_folder.h"

namespace tessera::cli {
namespace {

// A user and the bytes of its value it holds there, counted from 1.
QJsonObject user(const char* table, int row, int byte, int lastByte = 0)
{
    QJsonObject object{{"table", table}, {"row", row}, {"byte", byte}};
    if (lastByte > 0) object.insert("last_byte", lastByte);
    return object;
}

QJsonDocument parsed(const CliRun& result)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << result.out;
    return document;
}

TEST(MemoryMapJson, NamesEveryFindingWithItsPositionsAndUsers)
{
    TestFolder folder;
    testing::writeMemoryMapConfiguration(folder.path());
    const CliRun result = run({"memory-map", folder.path().string(), "--json"});
    ASSERT_EQ(result.code, 0) << result.err;
    const QJsonObject map = parsed(result).object();

    EXPECT_EQ(map["free_bytes"].toInt(), 1431);
    const QJsonArray overlaps = map["overlaps"].toArray();
    ASSERT_EQ(overlaps.size(), 2);
    EXPECT_EQ(overlaps[0].toObject(),
              (QJsonObject{{"first", 12},
                           {"last", 12},
                           {"users", QJsonArray{user("bacnet_read", 1, 3), user("can_receive", 1, 1)}}}));
    EXPECT_EQ(map["unfed"].toArray(),
              (QJsonArray{QJsonObject{{"first", 300}, {"last", 300}, {"user", user("can_transmit", 1, 2)}}}));
    EXPECT_EQ(map["beyond"].toArray(),
              (QJsonArray{QJsonObject{{"first", 1440}, {"last", 1441}, {"user", user("bacnet_read", 2, 3, 4)}}}));
    // A used value spans its bytes, 1 to NByte.
    EXPECT_EQ(map["used"].toArray()[0].toObject(),
              (QJsonObject{{"first", 10}, {"last", 13}, {"user", user("bacnet_read", 1, 1, 4)}}));
    const QJsonArray routes = map["routes"].toArray();
    ASSERT_EQ(routes.size(), 3);
    EXPECT_EQ(routes[0].toObject(),
              (QJsonObject{{"position", 11}, {"from", user("bacnet_read", 1, 2)}, {"to", user("can_transmit", 1, 1)}}));
    EXPECT_EQ(routes[2].toObject(),
              (QJsonObject{{"position", 15}, {"from", user("can_receive", 1, 4)}, {"to", user("bacnet_write", 1, 2)}}));
}

TEST(MemoryMapJson, AnEmptyConfigurationIsAnObjectOfEmptyLists)
{
    TestFolder folder;
    const CliRun result = run({"memory-map", folder.path().string(), "--json"});
    ASSERT_EQ(result.code, 0) << result.err;
    const QJsonObject map = parsed(result).object();
    EXPECT_EQ(map["free_bytes"].toInt(), 1440);
    for (const char* list : {"used", "overlaps", "unfed", "beyond", "routes", "rows_left_out"}) {
        EXPECT_TRUE(map[list].isArray() && map[list].toArray().isEmpty()) << list;
    }
}

// A receive file of more rows than both frame tables hold: the compiler takes
// 1024 receive frames and no transmit frame, and the map names the rest.
TEST(MemoryMapJson, RowsLeftOutOfAFullBankTableAreListed)
{
    TestFolder folder;
    std::string rows;
    for (int i = 0; i < 1026; ++i) rows += "<row COBID=\"1\" Dim=\"1\"/>";
    folder.write("CAN_Receive_Frames.xml", "<Receive_Frames>" + rows + "</Receive_Frames>");
    folder.write("CAN_Send_Frames.xml", "<Transmit_Frames><row COBID=\"2\" Dim=\"1\"/></Transmit_Frames>");
    const CliRun result = run({"memory-map", folder.path().string(), "--json"});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(parsed(result).object()["rows_left_out"].toArray(),
              (QJsonArray{QJsonObject{{"table", "can_receive"}, {"row", 1025}},
                          QJsonObject{{"table", "can_receive"}, {"row", 1026}},
                          QJsonObject{{"table", "can_transmit"}, {"row", 1}}}));
    const CliRun text = run({"memory-map", folder.path().string()});
    EXPECT_NE(text.out.find("Rows left out (the bank table is full):\n  receive row 1025\n  receive row 1026\n"
                            "  transmit row 1\n"),
              std::string::npos)
        << text.out;
}

} // namespace
} // namespace tessera::cli
