#include "core/dbc/dbc_frame_rows.h"

#include <algorithm>

#include "core/can/frame_columns.h"
#include "core/dbc/dbc_signal_layout.h"

namespace tessera {
namespace {

// The frame tables take at most this many milliseconds.
constexpr std::uint64_t kMaxMilliseconds = 100000000;
constexpr std::uint32_t kMaxFrameBytes = 8;

std::string milliseconds(std::uint64_t value)
{
    return std::to_string(std::min(value, kMaxMilliseconds));
}

std::size_t firstByteColumn(StoredTable table)
{
    return table == StoredTable::CanReceive ? columnIndex(ReceiveColumn::Byte1) : columnIndex(TransmitColumn::Byte1);
}

} // namespace

DbcFrameRow dbcFrameRow(const DbcDatabase& database, const DbcMessage& message, StoredTable table)
{
    DbcFrameRow row;
    row.table = table;
    const std::uint32_t dim = std::min(message.dlc, kMaxFrameBytes);
    const auto cycle = dbcCycleTime(database, message);
    const bool onTimer = dbcSentCyclically(database, message);
    const std::string cobId = dbcIdentifierText(message);
    const std::string type(message.extended ? kCanType29Bits : kCanType11Bits);
    if (table == StoredTable::CanReceive) {
        using C = ReceiveColumn;
        row.cells.assign(kReceiveFrameColumns.size(), std::string());
        row.cells[columnIndex(C::Enable)] = "Y";
        row.cells[columnIndex(C::CobId)] = cobId;
        row.cells[columnIndex(C::CanType)] = type;
        row.cells[columnIndex(C::Dim)] = std::to_string(dim);
        // The converter's own TimeOut where its export wrote one, else some cycles of the sender's.
        if (const auto timeOut = dbcTimeOut(message)) {
            row.cells[columnIndex(C::TimeOut)] = milliseconds(*timeOut);
        } else {
            row.cells[columnIndex(C::TimeOut)] =
                onTimer ? milliseconds(std::uint64_t{*cycle} * kDbcTimeOutCycles) : std::string("0");
        }
        row.cells[columnIndex(C::Mnemonic)] = message.name;
    } else {
        using C = TransmitColumn;
        row.cells.assign(kTransmitFrameColumns.size(), std::string());
        row.cells[columnIndex(C::Enable)] = "Y";
        row.cells[columnIndex(C::CobId)] = cobId;
        row.cells[columnIndex(C::CanType)] = type;
        row.cells[columnIndex(C::Dim)] = std::to_string(dim);
        row.cells[columnIndex(C::OnChange)] = dbcSentOnChange(database, message) ? "Y" : "N";
        row.cells[columnIndex(C::OnTimer)] = onTimer ? "Y" : "N";
        row.cells[columnIndex(C::Time)] = onTimer ? milliseconds(*cycle) : std::string();
        row.cells[columnIndex(C::Mnemonic)] = message.name;
    }
    const std::size_t byte1 = firstByteColumn(table);
    for (std::size_t n = 0; n < kMaxFrameBytes; ++n) row.cells[byte1 + n] = "None";

    for (const DbcSignal& signal : message.signalList) {
        const DbcSignalLayout layout = dbcSignalLayout(signal, dim);
        DbcSignalPlace place;
        place.name = signal.name;
        place.byteOrder = signal.byteOrder;
        std::copy_if(layout.bytes.begin(), layout.bytes.end(), std::back_inserter(place.bytes),
                     [dim](std::uint32_t byte) { return byte < dim; });
        if (signal.length < 8 && layout.bytes.size() == 1) place.startBit = layout.lsbBit;
        row.signalList.push_back(std::move(place));
    }
    for (std::uint32_t byte : dbcMessageSignalBytes(message)) {
        if (byte < dim) row.signalBytes.push_back(byte);
    }
    return row;
}

void setDbcFramePositions(DbcFrameRow& row, std::span<const std::size_t> positions)
{
    const std::size_t byte1 = firstByteColumn(row.table);
    const std::size_t count = std::min(positions.size(), row.signalBytes.size());
    for (std::size_t i = 0; i < count; ++i) row.cells[byte1 + row.signalBytes[i]] = std::to_string(positions[i]);
}

ImportedRow importedFrameRow(const DbcFrameRow& row, std::size_t source)
{
    ImportedRow imported{row.table, row.cells, static_cast<std::uint32_t>(row.signalBytes.size()), {}, source};
    const std::size_t byte1 = firstByteColumn(row.table);
    for (std::uint32_t byte : row.signalBytes) imported.positionColumns.push_back(byte1 + byte);
    return imported;
}

void putDbcFrameRow(const DbcFrameRow& row, TextTable& table, std::size_t tableRow)
{
    const std::size_t columns = std::min(row.cells.size(), table.columnCount());
    for (std::size_t c = 1; c < columns; ++c) table.setCell(tableRow, c, row.cells[c]);
}

} // namespace tessera
