#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/can/frame_tables.h"
#include "core/dbc/dbc_database.h"
#include "core/tables/imported_rows.h"
#include "core/tables/text_table.h"

namespace tessera {

// A received frame's data go stale after this many cycles without the frame:
// one or two frames lost on a busy bus are no time-out.
inline constexpr std::uint32_t kDbcTimeOutCycles = 3;

// Where one signal of the message lies, for the rows that will take its value.
struct DbcSignalPlace {
    std::string name;
    // Its data bytes (from 0), ascending, below the message's DLC.
    std::vector<std::uint32_t> bytes;
    DbcByteOrder byteOrder = DbcByteOrder::Intel;
    // For a signal shorter than a byte that lies within one byte: the bit of
    // that byte holding its least significant bit (0 to 7), its Start Bit.
    std::optional<std::uint32_t> startBit;

    bool operator==(const DbcSignalPlace&) const = default;
};

// A message as a row of a frame table, before its data bytes have places in
// the exchange memory: the converter copies whole data bytes, so each byte
// that carries a signal gets a position and every other byte "None".
struct DbcFrameRow {
    StoredTable table = StoredTable::CanReceive;
    // One text per column of the table's column list (the row number
    // empty): Enable "Y"; CobID in hexadecimal ("0x18FF5001", without the
    // 29-bit flag); Type from the identifier's format; Dimension the DLC;
    // receive: TimeOut the message's VK31840_TimeOut where it has one (a
    // database the converter's export wrote), else kDbcTimeOutCycles cycles
    // of GenMsgCycleTime for a message sent on a timer, else "0" (no time-out); transmit: OnTimer and
    // Time from a cyclic GenMsgCycleTime, OnChange from GenMsgSendType
    // (a message without a cyclic send type goes out when its bytes change);
    // Byte1 .. Byte8 "None"; Mnemonic the message's name.
    std::vector<std::string> cells;
    // The data bytes (from 0) that carry a signal, ascending: the bytes that
    // take positions, kept together and in frame order by the placement.
    std::vector<std::uint32_t> signalBytes;
    std::vector<DbcSignalPlace> signalList;
};

// The row of a message that can be chosen (1 to 8 data bytes).
DbcFrameRow dbcFrameRow(const DbcDatabase& database, const DbcMessage& message, StoredTable table);

// Sets the Byte cell of each signal byte to its position: positions[i] is
// the position of signalBytes[i].
void setDbcFramePositions(DbcFrameRow& row, std::span<const std::size_t> positions);

// The row as an import adds it (addImportedRows, importIntoConfiguration):
// its signal bytes placed together and in frame order, in free bytes of the
// exchange memory; a message without signals takes none.
ImportedRow importedFrameRow(const DbcFrameRow& row, std::size_t source);

// The row's cells into a row of a frame table (the row number left as it is).
void putDbcFrameRow(const DbcFrameRow& row, TextTable& table, std::size_t tableRow);

} // namespace tessera
