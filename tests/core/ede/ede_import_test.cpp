#include "core/ede/ede_import.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/bacnet/bacnet_names.h"
#include "core/bacnet/request_check.h"
#include "core/bacnet/request_columns.h"
#include "core/bacnet/request_tables.h"
#include "core/can/frame_columns.h"
#include "core/can/frame_tables.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"

namespace tessera {
namespace {

using R = ReadColumn;
using W = WriteColumn;

// An EDE file as device makers' tools write it: six header lines, the marker, the titles.
std::string edeFile(const std::vector<std::string>& dataLines)
{
    std::string text = "PROJECT_NAME;Plant\r\nVERSION_OF_REFERENCEFILE;1\r\nTIMESTAMP_OF_LAST_CHANGE;\r\n"
                       "AUTHOR_OF_LAST_CHANGE;\r\nVERSION_OF_LAYOUT;2.2\r\n\r\n"
                       "#mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;optional;optional;"
                       "optional;optional;optional;optional;optional;optional;optional\r\n"
                       "# keyname;device obj.-instance;object-name;object-type;object-instance;description;"
                       "present-value-default;min-present-value;max-present-value;settable;supports COV;hi-limit;"
                       "low-limit;state-text-reference;unit-code;vendor-specific-address\r\n";
    for (const auto& line : dataLines) text += line + "\r\n";
    return text;
}

std::vector<EdeObject> objectsOf(const std::vector<std::string>& dataLines)
{
    return readEdeBytes(edeFile(dataLines)).objects;
}

EdeObject object(const std::string& name, std::int32_t type, std::int64_t instance, bool read, bool write)
{
    EdeObject o;
    o.objectName = name;
    o.objectType = type;
    o.objectInstance = instance;
    o.importObject = true;
    o.read = read;
    o.write = write;
    return o;
}

template <typename Column> void put(TextTable& table, std::size_t row, Column column, const char* text)
{
    table.setCell(row, static_cast<std::size_t>(column), text);
}

// The four tables as an import looks at them.
TablesInHand inHand(const TextTable& read, const TextTable& write, const TextTable& receive, const TextTable& transmit)
{
    TablesInHand tables;
    tables[StoredTable::BacnetRead] = {&requestTableDescriptor(StoredTable::BacnetRead), &read};
    tables[StoredTable::BacnetWrite] = {&requestTableDescriptor(StoredTable::BacnetWrite), &write};
    tables[StoredTable::CanReceive] = {&frameTableDescriptor(StoredTable::CanReceive), &receive};
    tables[StoredTable::CanTransmit] = {&frameTableDescriptor(StoredTable::CanTransmit), &transmit};
    return tables;
}

// What an import added, counted as the EDE import names it.
struct EdeAdded : ImportedRowsAdded {
    std::size_t readRows = 0;
    std::size_t writeRows = 0;
    std::size_t objectsNotAdded = 0;
};

// The tables after an import, as the window's single edit leaves them.
struct Imported {
    TextTable read = makeTable(kReadRequestColumns);
    TextTable write = makeTable(kWriteRequestColumns);
    TextTable receive = makeTable(kReceiveFrameColumns);
    TextTable transmit = makeTable(kTransmitFrameColumns);
    EdeAdded added;

    void import(const std::vector<EdeObject>& objects, const char* address = "192.168.0.20", int bacnetType = 0)
    {
        static_cast<ImportedRowsAdded&>(added) =
            addImportedRows(inHand(read, write, receive, transmit), bacnetType, edeImportRows(objects, address));
        added.readRows = added.rows[StoredTable::BacnetRead];
        added.writeRows = added.rows[StoredTable::BacnetWrite];
        added.objectsNotAdded = added.sourcesNotAdded;
        applyCellChanges(read, added.changes[StoredTable::BacnetRead]);
        applyCellChanges(write, added.changes[StoredTable::BacnetWrite]);
    }
};

template <typename Column> std::vector<std::string> column(const TextTable& table, Column c, std::size_t rows)
{
    std::vector<std::string> texts;
    for (std::size_t row = 0; row < rows; ++row) texts.push_back(table.cell(row, c));
    return texts;
}

using Texts = std::vector<std::string>;

// The reads first, the writes after them: in an empty configuration no write
// takes its value from a byte an unrelated read fills.
TEST(EdeImport, ThreeObjectsIntoEmptyTables)
{
    Imported tables;
    tables.import(objectsOf({"K1;1;AI1;0;1;Room temp;", "K2;1;BO1;4;2;Pump;", "K3;1;AV1;2;3;Setpoint;"}));

    EXPECT_EQ(column(tables.read, R::Position, 4), (Texts{"0", "4", "5", ""}));
    EXPECT_EQ(column(tables.read, R::NumByte, 3), (Texts{"4", "1", "4"}));
    EXPECT_EQ(column(tables.read, R::ObjectType, 3), (Texts{"Analog Input", "Binary Output", "Analog Value"}));
    EXPECT_EQ(column(tables.write, W::ObjectType, 3), (Texts{"Binary Output", "Analog Value", ""}));
    EXPECT_EQ(column(tables.write, W::Position, 2), (Texts{"9", "10"}));
    EXPECT_EQ(column(tables.write, W::DataType, 2), (Texts{"Enumerated", "Real"}));
    EXPECT_EQ(column(tables.write, W::Priority, 2), (Texts{"0", "0"}));
    EXPECT_EQ(tables.added.readRows, 3u);
    EXPECT_EQ(tables.added.writeRows, 2u);
    EXPECT_EQ(objectsNotAddedMessage(tables.added), std::nullopt);

    // Every cell of a new row, the row number aside.
    Texts readRow, writeRow;
    for (std::size_t c = 1; c < kReadRequestColumns.size(); ++c) readRow.push_back(tables.read.cell(0, c));
    for (std::size_t c = 1; c < kWriteRequestColumns.size(); ++c) writeRow.push_back(tables.write.cell(1, c));
    EXPECT_EQ(readRow, (Texts{"Y", "192.168.0.20", "Analog Input", "1", "Present Value (85)", "4", "N", "", "", "",
                              "1000", "0", "0", "0", "AI1 - Room temp"}));
    EXPECT_EQ(writeRow, (Texts{"Y", "192.168.0.20", "Analog Value", "Real", "3", "Present Value (85)", "0", "4", "N",
                               "", "", "", "N", "N", "1000", "0", "10", "0", "AV1 - Setpoint"}));
    EXPECT_EQ(checkRequestTables(0, tables.read, tables.write), std::nullopt);
}

// Each new value takes the lowest run of free bytes that holds it whole:
// the 4 bytes of A pass the two-byte gaps, the one byte of B fills one.
TEST(EdeImport, NewValuesFillTheLowestGapThatHoldsThemAndNeverReplaceARequest)
{
    Imported tables;
    // Rows 1, 2 and 4 in use, at 0..3, 6..7 and 10..13; row 3 is empty.
    const struct {
        std::size_t row;
        const char* position;
        const char* numByte;
    } used[] = {{0, "0", "4"}, {1, "6", "2"}, {3, "10", "4"}};
    for (const auto& u : used) {
        put(tables.read, u.row, R::Address, "10.0.0.1");
        put(tables.read, u.row, R::Position, u.position);
        put(tables.read, u.row, R::NumByte, u.numByte);
        put(tables.read, u.row, R::Mnemonic, "typed by hand");
    }
    tables.import({object("A", 0, 1, true, false), object("B", 3, 2, true, false), object("C", 0, 3, true, false)});

    EXPECT_EQ(column(tables.read, R::Mnemonic, 6),
              (Texts{"typed by hand", "typed by hand", "A - ", "typed by hand", "B - ", "C - "}));
    EXPECT_EQ(column(tables.read, R::Position, 6), (Texts{"0", "6", "14", "10", "4", "18"}));
    EXPECT_EQ(formatMessage(*edeAddedMessage(tables.added), StringTable()),
              "3 read requests and 0 write requests added, values at 4 and 14..21.");
}

TEST(EdeImport, TheChoicesDecideWhichRequestsAreAdded)
{
    Imported tables;
    EdeObject notImported = object("Skipped", 1, 1, true, true);
    notImported.importObject = false;
    tables.import({notImported, object("Neither", 1, 2, false, false), object("Big", 46, 3, true, true),
                   object("WriteOnly", 2, 4, false, true)});

    EXPECT_EQ(column(tables.read, R::Mnemonic, 2), (Texts{"Big - ", ""}));
    EXPECT_EQ(column(tables.write, W::Mnemonic, 3), (Texts{"Big - ", "WriteOnly - ", ""}));
    EXPECT_EQ(tables.read.cell(0, R::NumByte), "8");
    EXPECT_EQ(tables.write.cell(0, W::NumByte), "8");
    EXPECT_EQ(tables.write.cell(0, W::DataType), "Double");
    EXPECT_EQ(column(tables.write, W::Position, 2), (Texts{"8", "16"}));
}

TEST(EdeImport, ObjectTypesAsTheTablesNameThem)
{
    const struct {
        std::int32_t type;
        const char* objectType;
        const char* dataType;
        std::int32_t numByte;
    } cases[] = {
        {0, "Analog Input", "Real", 4},
        {1, "Analog Output", "Real", 4},
        {2, "Analog Value", "Real", 4},
        {3, "Binary Input", "Enumerated", 1},
        {4, "Binary Output", "Enumerated", 1},
        {5, "Binary Value", "Enumerated", 1},
        {13, "Multi-State Input", "Unsigned Int", 4},
        {14, "Multi-State Output", "Unsigned Int", 4},
        {19, "Multi-State Value", "Unsigned Int", 4},
        {21, "Life Safety Point", "Enumerated", 2},
        {22, "Life Safety Zone", "Enumerated", 2},
        {23, "Accumulator", "Unsigned Int", 4},
        {45, "Integer Value", "Signed Int", 4},
        {46, "Large Analog Value", "Double", 8},
        {48, "Positive Integer Value", "Unsigned Int", 4},
        {8, "", "Null", 4},
    };
    for (const auto& c : cases) {
        const EdeTypeMapping mapping = edeTypeMapping(c.type);
        EXPECT_EQ(mapping.objectType, c.objectType) << c.type;
        EXPECT_EQ(mapping.dataType, c.dataType) << c.type;
        EXPECT_EQ(mapping.numByte, c.numByte) << c.type;
    }

    // Every object of a file read whole, with the default choices, passes the
    // tables' check for either BACnet type.
    std::vector<std::string> lines;
    for (const auto& c : cases) {
        const std::string n = std::to_string(c.type);
        lines.push_back("K" + n + ";5;Obj " + n + ";" + n + ";" + n + ";Text " + n + ";");
    }
    for (const auto& [type, address] : {std::pair{0, "10.1.2.3"}, std::pair{1, "17"}}) {
        Imported tables;
        tables.import(objectsOf(lines), address, type);
        EXPECT_EQ(tables.added.readRows, 15u);
        EXPECT_EQ(tables.added.writeRows, 9u);
        EXPECT_EQ(checkRequestTables(type, tables.read, tables.write), std::nullopt) << type;
    }
}

// The types an import offers for writing are exactly those whose new write
// row the write table's check takes.
TEST(EdeImport, WritableTypesAreThoseTheWriteTableTakes)
{
    for (std::int32_t type = 0; type < 64; ++type) {
        if (!isServedObjectType(type)) continue;
        const EdeTypeMapping mapping = edeTypeMapping(type);
        const auto objectType = checkObjectType(mapping.objectType, StoredTable::BacnetWrite);
        const bool taken = objectType && checkDataType(mapping.dataType, *objectType, Property::PresentValue);
        EXPECT_EQ(isWritableObjectType(type), taken) << mapping.objectType;
    }
    // A settable analog input is imported for reading only: the import no
    // longer fails on a write row the table refuses.
    Imported tables;
    tables.import(objectsOf({"K1;1;AI1;0;1;Room temp;;;;Y;"}));
    EXPECT_EQ(tables.added.readRows, 1u);
    EXPECT_EQ(tables.added.writeRows, 0u);
    EXPECT_EQ(checkRequestTables(0, tables.read, tables.write), std::nullopt);
}

// An instance beyond BACnet's 22 bits reaches the cell as the file gives it,
// and the check names the range the converter takes.
TEST(EdeImport, AnInstanceBeyondTwentyTwoBitsIsKeptAndRefused)
{
    Imported tables;
    tables.import(objectsOf({"K1;1;AI1;0;3000000000;Room temp;"}));
    EXPECT_EQ(tables.read.cell(0, R::Instance), "3000000000");
    const auto failure = checkRequestTables(0, tables.read, tables.write);
    ASSERT_TRUE(failure);
    EXPECT_EQ(formatCheckFailure(failure->failure, StringTable()),
              "Error in Read, row 1!! Instance must be between 0 and 4194303");
}

TEST(EdeImport, Mnemonic)
{
    EdeObject o = object("AI1", 0, 1, true, false);
    o.description = "Room temp";
    EXPECT_EQ(edeMnemonic(o), "AI1 - Room temp");
    o.description.clear();
    EXPECT_EQ(edeMnemonic(o), "AI1 - ");
}

// Every byte an enabled row uses counts: the requests of both tables and
// the data bytes of both frame tables, up to each frame's Dimension; a
// disabled row, "None" and positions outside the memory take no byte.
TEST(EdeImport, TheBytesEveryEnabledRowUses)
{
    const struct {
        const char* name;
        std::function<void(Imported&)> setUp;
        std::vector<std::size_t> used;
    } cases[] = {
        {"nothing used", [](Imported&) {}, {}},
        {"a write request",
         [](Imported& t) {
             put(t.write, 0, W::Address, "10.0.0.1");
             put(t.write, 0, W::Position, "30");
             put(t.write, 0, W::NumByte, "4");
         },
         {30, 31, 32, 33}},
        {"a one-byte value at its start bit takes its byte",
         [](Imported& t) {
             put(t.read, 0, R::Address, "10.0.0.1");
             put(t.read, 0, R::Position, "7");
             put(t.read, 0, R::NumByte, "0");
         },
         {7}},
        {"a disabled request takes none",
         [](Imported& t) {
             put(t.read, 0, R::Enable, "N");
             put(t.read, 0, R::Address, "10.0.0.1");
             put(t.read, 0, R::Position, "7");
             put(t.read, 0, R::NumByte, "4");
         },
         {}},
        {"a receive frame filling bytes 100 and 101",
         [](Imported& t) {
             put(t.receive, 0, ReceiveColumn::CobId, "0x181");
             put(t.receive, 0, ReceiveColumn::Dim, "2");
             put(t.receive, 0, ReceiveColumn::Byte1, "100");
             put(t.receive, 0, static_cast<ReceiveColumn>(static_cast<std::size_t>(ReceiveColumn::Byte1) + 1), "101");
             put(t.receive, 0, static_cast<ReceiveColumn>(static_cast<std::size_t>(ReceiveColumn::Byte1) + 2), "900");
         },
         {100, 101}},
        {"a transmit frame, enabled and disabled",
         [](Imported& t) {
             for (std::size_t row : {0u, 2u}) {
                 put(t.transmit, row, TransmitColumn::Enable, row == 0 ? "Y" : "N");
                 put(t.transmit, row, TransmitColumn::CobId, "5");
                 put(t.transmit, row, TransmitColumn::Byte1, "None");
                 put(t.transmit, row, static_cast<TransmitColumn>(static_cast<std::size_t>(TransmitColumn::Byte1) + 1),
                     row == 0 ? "60" : "70");
             }
         },
         {60}},
        {"a position past the memory",
         [](Imported& t) {
             put(t.read, 0, R::Address, "10.0.0.1");
             put(t.read, 0, R::Position, "1500");
             put(t.read, 0, R::NumByte, "4");
         },
         {}},
    };
    for (const auto& c : cases) {
        Imported tables;
        c.setUp(tables);
        const UsedBytes used = usedBytes(inHand(tables.read, tables.write, tables.receive, tables.transmit), 0);
        std::vector<std::size_t> positions;
        for (std::size_t p = 0; p < kExchangeMemorySize; ++p) {
            if (used.used(p)) positions.push_back(p);
        }
        EXPECT_EQ(positions, c.used) << c.name;
    }
}

// A value is never split and nothing passes 1439: with bytes 2..1437 used,
// only the one- and two-byte values find room, in the gaps at both ends.
TEST(EdeImport, AValueIsNeverSplitNorPlacedPastTheMemory)
{
    Imported tables;
    put(tables.read, 0, R::Address, "10.0.0.1");
    put(tables.read, 0, R::Position, "2");
    put(tables.read, 0, R::NumByte, "1436");
    tables.import({object("A", 46, 1, true, false), object("B", 0, 2, true, false), object("C", 3, 3, true, false),
                   object("D", 21, 4, true, false), object("E", 3, 5, true, false)});
    EXPECT_EQ(column(tables.read, R::Mnemonic, 5), (Texts{"", "C - ", "D - ", "E - ", ""}));
    EXPECT_EQ(column(tables.read, R::Position, 4), (Texts{"2", "0", "1438", "1"}));
    EXPECT_EQ(tables.added.objectsNotAdded, 2u);
    EXPECT_EQ(formatMessage(*edeAddedMessage(tables.added), StringTable()),
              "3 read requests and 0 write requests added, values at 0..1 and 1438..1439.");
}

// Placed after the highest byte in use, values once found no room behind a
// single read at 1439 although the rest of the memory was free.
TEST(EdeImport, AConfigurationWhoseOnlyReadSitsAt1439TakesAWholeImport)
{
    Imported tables;
    put(tables.read, 0, R::Address, "10.0.0.1");
    put(tables.read, 0, R::Position, "1439");
    put(tables.read, 0, R::NumByte, "1");
    tables.import(
        objectsOf({"K1;1;AI1;0;1;Flow;", "K2;1;BO1;4;2;Pump;", "K3;1;AV1;2;3;Set point;", "K4;1;LAV1;46;4;Energy;"}));
    EXPECT_EQ(tables.added.objectsNotAdded, 0u);
    EXPECT_EQ(column(tables.read, R::Position, 5), (Texts{"1439", "0", "4", "5", "9"}));
    EXPECT_EQ(column(tables.write, W::Position, 3), (Texts{"17", "18", "22"}));
    EXPECT_EQ(formatMessage(*edeAddedMessage(tables.added), StringTable()),
              "4 read requests and 3 write requests added, values at 0..29.");
    EXPECT_EQ(checkRequestRows(StoredTable::BacnetRead, 0, tables.read, std::vector<std::size_t>{1, 2, 3, 4}),
              std::nullopt);
}

TEST(EdeImport, ObjectsThatFindNoFreeRowAreCounted)
{
    Imported tables;
    tables.read = makeTable(kReadRequestColumns, 3);
    tables.write = makeTable(kWriteRequestColumns, 2);
    put(tables.read, 1, R::ObjectType, "Analog Input");
    // BACnet type 2 keys rows by their object type: row 2 is in use, rows 1 and 3 are free.
    tables.import({object("A", 1, 1, true, true), object("B", 1, 2, true, true), object("C", 0, 3, true, false),
                   object("D", 0, 4, false, false)},
                  "", 2);
    EXPECT_EQ(column(tables.read, R::Mnemonic, 3), (Texts{"A - ", "", "B - "}));
    EXPECT_EQ(column(tables.write, W::Mnemonic, 2), (Texts{"A - ", "B - "}));
    EXPECT_EQ(tables.added.objectsNotAdded, 1u);

    const StringTable texts;
    const auto message = objectsNotAddedMessage(tables.added);
    ASSERT_TRUE(message);
    EXPECT_EQ(formatMessage(*message, texts),
              "1 of the chosen objects was not added, or only in part: the BACnet Read or Write table has no free "
              "row left for it, or no run of free bytes of the exchange memory holds its value whole.");
}

TEST(EdeImport, DeviceIdOrAddressOnOk)
{
    const struct {
        int bacnetType;
        const char* text;
        std::optional<Text> error;
    } cases[] = {
        {0, "192.168.0.30", std::nullopt},
        {0, "192.168.0.300", Text::EdeIpAddressError},
        {0, "", Text::EdeIpAddressError},
        {1, "0", std::nullopt},
        {1, "254", std::nullopt},
        {1, "255", Text::EdeSlaveIdError},
        {1, "-1", Text::EdeSlaveIdError},
        {1, "ten", Text::EdeSlaveIdError},
        {7, "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(edeDeviceError(c.bacnetType, c.text), c.error) << c.bacnetType << c.text;
}

// A file of many devices: each object's requests name its own device's
// address, and OK refuses while a chosen object's device has none.
TEST(EdeImport, EachObjectTakesItsDevicesAddress)
{
    std::vector<EdeObject> objects = objectsOf(
        {"K1;1050;AI1;0;1;Flow;", "K2;2001;AI2;0;2;Room;", "K3;1050;BO3;4;3;Pump;", "K4;;AV4;2;4;No device;"});
    const StringTable texts;
    const auto error = [&](int bacnetType, const EdeAddresses& addresses) {
        const std::optional<EdeAddressError> error = edeAddressesError(bacnetType, objects, addresses);
        return error ? std::to_string(error->device) + " " + formatMessage(error->message, texts) : std::string();
    };
    EXPECT_EQ(error(0, {{1050, "10.0.0.5"}, {2001, " "}, {-1, "10.0.0.9"}}),
              "2001 Device 2001 has no IP address: type it into the table of devices.");
    EXPECT_EQ(error(0, {{1050, "10.0.0.5"}, {2001, "10.0.0.6"}}),
              "-1 Device (none) has no IP address: type it into the table of devices.");
    EXPECT_EQ(error(0, {{1050, "10.0.0.500"}}), "1050 Device 1050: Error!! IP Address is not correct");
    EXPECT_EQ(error(1, {{1050, "7"}, {2001, "255"}, {-1, "9"}}),
              "2001 Device 2001: Error!! Slave ID must be between 0 and 254");
    EXPECT_EQ(error(1, {{1050, "7"}}), "2001 Device 2001 has no slave ID: type it into the table of devices.");
    EXPECT_EQ(error(2, {}), "");
    // A device of no chosen object needs no address.
    objects[1].importObject = false;
    objects[3].read = false;
    objects[3].write = false;
    EXPECT_EQ(error(0, {{1050, "10.0.0.5"}}), "");

    Imported tables;
    static_cast<ImportedRowsAdded&>(tables.added) = addImportedRows(
        inHand(tables.read, tables.write, tables.receive, tables.transmit), 0,
        edeImportRows(objectsOf({"K1;1050;AI1;0;1;Flow;", "K2;2001;AI2;0;2;Room;", "K3;1050;BO3;4;3;Pump;"}),
                      EdeAddresses{{1050, "10.0.0.5"}, {2001, "10.0.0.6"}}));
    applyCellChanges(tables.read, tables.added.changes[StoredTable::BacnetRead]);
    applyCellChanges(tables.write, tables.added.changes[StoredTable::BacnetWrite]);
    EXPECT_EQ(column(tables.read, R::Address, 3), (Texts{"10.0.0.5", "10.0.0.6", "10.0.0.5"}));
    EXPECT_EQ(column(tables.write, W::Address, 2), (Texts{"10.0.0.5", ""}));
}

TEST(EdeImport, WhyAFileListsNoObject)
{
    const StringTable texts;
    EXPECT_EQ(
        formatMessage(edeProblemMessage({EdeProblemKind::CannotOpen, "/plant/dev 4.csv", "Permission denied"}), texts),
        "The EDE file could not be read:\n/plant/dev 4.csv: Permission denied");
    // What was looked for is named.
    EXPECT_EQ(formatMessage(edeProblemMessage({EdeProblemKind::NoStart, "/plant/dev.csv", ""}), texts),
              "No line of the file marks where the objects begin: neither a line starting with \"#mandatory\" nor a "
              "title line naming the columns object-name, object-type and object-instance (separated by ';', ',' or "
              "tabs), so no object was read:\n/plant/dev.csv");
}

} // namespace
} // namespace tessera
