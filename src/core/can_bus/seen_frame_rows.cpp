#include "core/can_bus/seen_frame_rows.h"

#include <algorithm>
#include <string>

#include "core/can/frame_columns.h"

namespace tessera {

std::optional<ImportedRow> seenFrameRow(const IdentifierSeen& seen, std::string_view mnemonic, std::size_t source)
{
    const std::uint8_t dim = std::min(seen.last.length, kClassicFrameBytes);
    if (seen.key.remote || dim == 0) return std::nullopt;
    using C = ReceiveColumn;
    ImportedRow row;
    row.table = StoredTable::CanReceive;
    row.source = source;
    row.cells.assign(kReceiveFrameColumns.size(), std::string());
    row.cells[columnIndex(C::Enable)] = "Y";
    row.cells[columnIndex(C::CobId)] = canIdentifierText(seen.key.identifier, seen.key.extended);
    row.cells[columnIndex(C::CanType)] = std::string(seen.key.extended ? kCanType29Bits : kCanType11Bits);
    row.cells[columnIndex(C::Dim)] = std::to_string(dim);
    row.cells[columnIndex(C::TimeOut)] = "0";
    row.cells[columnIndex(C::Mnemonic)] = std::string(mnemonic);
    const std::size_t byte1 = columnIndex(C::Byte1);
    for (std::size_t n = 0; n < kClassicFrameBytes; ++n) row.cells[byte1 + n] = "None";
    row.bytes = dim;
    for (std::size_t n = 0; n < dim; ++n) row.positionColumns.push_back(byte1 + n);
    return row;
}

} // namespace tessera
