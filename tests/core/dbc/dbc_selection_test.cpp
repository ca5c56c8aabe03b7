#include "core/dbc/dbc_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dbc/dbc_reader.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "dbc_test_files.h"

namespace tessera {
namespace {

using D = DbcDirection;

DbcDatabase boilerDatabase()
{
    return readDbcBytes(dbcTestFile("vector_candb_crlf_latin1.dbc")).database;
}

std::vector<std::pair<bool, D>> starts(const DbcSelection& selection)
{
    std::vector<std::pair<bool, D>> list;
    for (const DbcListedMessage& row : selection.listed()) list.emplace_back(row.chosen, row.direction);
    return list;
}

// The boiler database names the converter's node VK31840: BoilerStatus it
// receives, BoilerSetpoint it sends (BO_ sender), GatewayPower it receives.
TEST(DbcSelection, StartsEachMessagesDirectionFromTheNodeThatDecides)
{
    const DbcDatabase db = boilerDatabase();
    EXPECT_EQ(starts(DbcSelection(db)),
              (std::vector<std::pair<bool, D>>{{true, D::Receive}, {true, D::Transmit}, {true, D::Receive}}));

    // The converter talks with the boiler: what it sends arrives, what it receives goes out.
    DbcSelectionOptions partner;
    partner.partnerNode = "Boiler";
    EXPECT_EQ(starts(DbcSelection(db, partner)),
              (std::vector<std::pair<bool, D>>{{true, D::Receive}, {true, D::Transmit}, {false, D::Receive}}));

    // No node decides: nothing chosen, every message in the window's direction.
    const DbcDatabase kvaser = readDbcBytes(dbcTestFile("kvaser_crlf.dbc")).database;
    DbcSelectionOptions transmit;
    transmit.direction = D::Transmit;
    EXPECT_EQ(starts(DbcSelection(kvaser, transmit)),
              (std::vector<std::pair<bool, D>>{{false, D::Transmit}, {false, D::Transmit}, {false, D::Transmit}}));
}

TEST(DbcSelection, ListsWhatTheWindowShowsAndRefusesMessagesThatCannotBeChosen)
{
    const DbcDatabase db = readDbcBytes(dbcTestFile("cantools_multiplexed_canfd_utf8.dbc")).database;
    DbcSelectionOptions partner;
    partner.partnerNode = "Pump";
    const DbcSelection selection(db, partner);
    const StringTable strings;
    const TextTable grid = dbcSelectionTable(selection, strings);
    const auto row = [&](std::size_t r) {
        std::vector<std::string> cells;
        for (std::size_t c = 1; c < kDbcColumns.size(); ++c) cells.push_back(grid.cell(r, c));
        return cells;
    };
    EXPECT_EQ(row(0), (std::vector<std::string>{"Y", "N", "0x0CF00BFE", "PumpStatus", "Pump", "8", "1000", "4",
                                                strings.text(Text::DbcMultiplexed)}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"Y", "Y", "0x601", "PumpCommand", "Controller", "2", "", "2", ""}));
    // A CAN FD frame is listed, but never starts chosen.
    EXPECT_EQ(row(2), (std::vector<std::string>{"N", "N", "0x0C00ABFE", "PumpDiagnostics", "Pump", "64", "", "2",
                                                strings.text(Text::DbcCanFd)}));

    const DbcChoiceEdit edit =
        filterDbcChoices(selection, {{2, static_cast<std::size_t>(DbcColumn::Choose), "Y"}, {1, 1, "N"}, {2, 2, "Y"}});
    ASSERT_TRUE(edit.refusal);
    EXPECT_EQ(formatMessage(*edit.refusal, strings),
              "Error line 3!! The message cannot be chosen: CAN FD (more than 8 data bytes): the converter speaks "
              "classic CAN");
    EXPECT_EQ(edit.accepted.size(), 2u);

    const std::vector<std::size_t> all = {0, 1, 2};
    EXPECT_EQ(dbcChooseChanges(selection, grid, all, true).size(), 0u);
    EXPECT_EQ(dbcChooseChanges(selection, grid, all, false).size(), 2u);

    TextTable chosen = grid;
    chosen.setCell(2, static_cast<std::size_t>(DbcColumn::Choose), "Y"); // whatever a cell holds
    chosen.setCell(0, static_cast<std::size_t>(DbcColumn::Transmit), "Y");
    EXPECT_EQ(chosenDbcMessages(selection, chosen),
              (std::vector<DbcChosenMessage>{{0, D::Transmit}, {1, D::Transmit}}));
}

TEST(DbcSelection, ADatabaseWithoutMessagesShowsOneEmptyRow)
{
    const DbcDatabase empty;
    const DbcSelection selection(empty);
    const TextTable grid = dbcSelectionTable(selection, StringTable());
    EXPECT_EQ(grid.rowCount(), 1u);
    EXPECT_TRUE(filterDbcChoices(selection, {{0, 1, "Y"}}).accepted.empty());
    EXPECT_TRUE(chosenDbcMessages(selection, grid).empty());
}

TEST(DbcSelection, FiltersByNameIdentifierNodeOrSignal)
{
    const DbcDatabase db = boilerDatabase();
    const DbcSelection selection(db);
    const std::pair<const char*, std::vector<std::size_t>> cases[] = {
        {"", {0, 1, 2}},
        {"boiler", {0, 1}}, // name, either case
        {"18ff", {0}},      // part of the identifier in hexadecimal
        {"0x18FF5001", {0}},
        {"0x100", {1}},                // 0x100 as the table writes it: "0x100"
        {"256", {1}},                  // in decimal
        {"gateway", {1, 2}},           // a sending node (BO_TX_BU_) or the sender
        {"modulation", {0}},           // a signal
        {"  boiler   setpoint ", {1}}, // every word
        {"boiler power", {}},
    };
    for (const auto& [filter, rows] : cases) EXPECT_EQ(selection.rowsMatching(filter), rows) << filter;
}

TEST(DbcSelection, FindsAMessageByNameOrIdentifier)
{
    const DbcDatabase db = boilerDatabase();
    const std::pair<const char*, std::optional<std::size_t>> cases[] = {
        {"BoilerSetpoint", 1}, {"boilersetpoint", 1},     {"256", 1},
        {"0x100", 1},          {"0x18FF5001", 0},         {"0x98FF5001", 0},
        {" GatewayPower ", 2}, {"Nothing", std::nullopt}, {"-1", std::nullopt},
    };
    for (const auto& [text, index] : cases) EXPECT_EQ(findDbcMessage(db, text), index) << text;
}

} // namespace
} // namespace tessera
