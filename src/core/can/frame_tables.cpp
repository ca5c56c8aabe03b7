#include "core/can/frame_tables.h"

#include <string>

#include "core/can/frame_columns.h"
#include "core/language/text_entries.h"

namespace tessera {
namespace {

constexpr auto kReceiveNames = attributeNames(kReceiveFrameColumns);
constexpr auto kTransmitNames = attributeNames(kTransmitFrameColumns);
constexpr auto kEnable = static_cast<std::size_t>(ReceiveColumn::Enable);
constexpr auto kCobId = static_cast<std::size_t>(ReceiveColumn::CobId);
static_assert(kEnable == static_cast<std::size_t>(TransmitColumn::Enable));
static_assert(kCobId == static_cast<std::size_t>(TransmitColumn::CobId));

// Where a frame's data bytes go: the columns of the receive or the transmit table.
template <typename Column> constexpr MemoryColumns dataByteColumns()
{
    return {MemoryColumns::Kind::DataBytes, columnIndex(Column::Byte1), columnIndex(Column::Dim), 0};
}

constexpr StoredTableDescriptor frameDescriptor(StoredTable table)
{
    const bool receives = table == StoredTable::CanReceive;
    return {
        .table = table,
        .fileName = receives ? kCanReceiveFileName : kCanSendFileName,
        .file = receives ? &ConfigurationFiles::canReceive : &ConfigurationFiles::canSend,
        .rootName = receives ? kReceiveFramesRoot : kTransmitFramesRoot,
        .sectionName = {},
        .columns = receives ? std::span<const ColumnSpec>(kReceiveFrameColumns) : kTransmitFrameColumns,
        .attributeNames = receives ? std::span<const char* const>(kReceiveNames) : kTransmitNames,
        .enableColumn = kEnable,
        .frameKeyColumn = kCobId,
        .requestKeyColumn = nullptr,
        .typeTitledColumn = std::nullopt,
        .commandName = receives ? "receive" : "transmit",
        .jsonName = receives ? "can_receive" : "can_transmit",
        // A received frame's bytes go into the memory; a transmitted one takes its bytes from it.
        .writesMemory = receives,
        .memory = receives ? dataByteColumns<ReceiveColumn>() : dataByteColumns<TransmitColumn>(),
        .errorRow = receives ? Text::ReceiveErrorRow : Text::TransmitErrorRow,
        .sheetTitle = receives ? Text::SheetCanReceive : Text::SheetCanTransmit,
        .memoryName = receives ? Text::TableCanReceive : Text::TableCanTransmit,
        .rowName = receives ? Text::MemoryReceiveRow : Text::MemoryTransmitRow,
        .rowsNotLoaded = receives ? Text::ReceiveRowsNotLoaded : Text::TransmitRowsNotLoaded,
    };
}

constexpr StoredTableDescriptor kReceiveDescriptor = frameDescriptor(StoredTable::CanReceive);
constexpr StoredTableDescriptor kTransmitDescriptor = frameDescriptor(StoredTable::CanTransmit);

// Both windows name their entries alike (Text::ReceiveOk, Text::TransmitOk):
// one list makes the texts of each.
FrameTableDefinition definitionOf(StoredTable table)
{
    const bool receives = table == StoredTable::CanReceive;
    // The receive window's entry, or the transmit window's.
    const auto entry = [receives](Text receive, Text transmit) { return receives ? receive : transmit; };
    return {
        .kind = table,
        .texts =
            {
                .caption = entry(Text::ReceiveCaption, Text::TransmitCaption),
                .description = entry(Text::ReceiveDescription, Text::TransmitDescription),
                .ok = entry(Text::ReceiveOk, Text::TransmitOk),
                .cancel = entry(Text::ReceiveCancel, Text::TransmitCancel),
                .deleteRow = entry(Text::ReceiveDeleteRow, Text::TransmitDeleteRow),
                .insertRow = entry(Text::ReceiveInsertRow, Text::TransmitInsertRow),
                .copyRow = entry(Text::ReceiveCopyRow, Text::TransmitCopyRow),
                .pasteRow = entry(Text::ReceivePasteRow, Text::TransmitPasteRow),
                .okHint = entry(Text::ReceiveOkHint, Text::TransmitOkHint),
                .cancelHint = entry(Text::ReceiveCancelHint, Text::TransmitCancelHint),
                .deleteRowHint = entry(Text::ReceiveDeleteRowHint, Text::TransmitDeleteRowHint),
                .insertRowHint = entry(Text::ReceiveInsertRowHint, Text::TransmitInsertRowHint),
                .copyRowHint = entry(Text::ReceiveCopyRowHint, Text::TransmitCopyRowHint),
                .pasteRowHint = entry(Text::ReceivePasteRowHint, Text::TransmitPasteRowHint),
                .deleteQuestion = entry(Text::ReceiveDeleteQuestion, Text::TransmitDeleteQuestion),
                .discardQuestion = entry(Text::ReceiveDiscardQuestion, Text::TransmitDiscardQuestion),
                .overwriteQuestion = entry(Text::ReceiveOverwriteQuestion, Text::TransmitOverwriteQuestion),
            },
    };
}

} // namespace

const StoredTableDescriptor& frameTableDescriptor(StoredTable table)
{
    return table == StoredTable::CanReceive ? kReceiveDescriptor : kTransmitDescriptor;
}

const FrameTableDefinition& frameTableDefinition(StoredTable table)
{
    static const FrameTableDefinition receive = definitionOf(StoredTable::CanReceive);
    static const FrameTableDefinition transmit = definitionOf(StoredTable::CanTransmit);
    return table == StoredTable::CanReceive ? receive : transmit;
}

} // namespace tessera
