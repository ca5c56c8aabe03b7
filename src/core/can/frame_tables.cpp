#include "core/can/frame_tables.h"

#include <string>

#include "core/can/frame_columns.h"

namespace tessera {
namespace {

constexpr auto kReceiveNames = attributeNames(kReceiveFrameColumns);
constexpr auto kTransmitNames = attributeNames(kTransmitFrameColumns);
constexpr auto kEnable = static_cast<std::size_t>(ReceiveColumn::Enable);
constexpr auto kCobId = static_cast<std::size_t>(ReceiveColumn::CobId);
static_assert(kEnable == static_cast<std::size_t>(TransmitColumn::Enable));
static_assert(kCobId == static_cast<std::size_t>(TransmitColumn::CobId));

constexpr StoredTableDescriptor frameDescriptor(FrameTable table)
{
    const bool receives = table == FrameTable::Receive;
    return {
        .table = storedTableOf(table),
        .fileName = receives ? "CAN_Receive_Frames.xml" : "CAN_Send_Frames.xml",
        .file = receives ? &ConfigurationFiles::canReceive : &ConfigurationFiles::canSend,
        .rootName = receives ? kReceiveFramesRoot : kTransmitFramesRoot,
        .sectionName = {},
        .columns = receives ? std::span<const ColumnSpec>(kReceiveFrameColumns) : kTransmitFrameColumns,
        .attributeNames = receives ? std::span<const char* const>(kReceiveNames) : kTransmitNames,
        .enableColumn = kEnable,
        .frameKeyColumn = kCobId,
        .requestKeyColumn = nullptr,
        .typeTitledColumn = std::nullopt,
        .errorRow = receives ? Text::ReceiveErrorRow : Text::TransmitErrorRow,
        .sheetTitle = receives ? Text::SheetCanReceive : Text::SheetCanTransmit,
    };
}

constexpr StoredTableDescriptor kReceiveDescriptor = frameDescriptor(FrameTable::Receive);
constexpr StoredTableDescriptor kTransmitDescriptor = frameDescriptor(FrameTable::Transmit);

// Both windows name their entries alike (Text::ReceiveOk, Text::TransmitOk):
// one list makes the texts of each.
FrameTableDefinition definitionOf(FrameTable table)
{
    const bool receives = table == FrameTable::Receive;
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
                .rowsNotLoaded = entry(Text::ReceiveRowsNotLoaded, Text::TransmitRowsNotLoaded),
            },
    };
}

} // namespace

const StoredTableDescriptor& frameTableDescriptor(FrameTable table)
{
    return table == FrameTable::Receive ? kReceiveDescriptor : kTransmitDescriptor;
}

const FrameTableDefinition& frameTableDefinition(FrameTable table)
{
    static const FrameTableDefinition receive = definitionOf(FrameTable::Receive);
    static const FrameTableDefinition transmit = definitionOf(FrameTable::Transmit);
    return table == FrameTable::Receive ? receive : transmit;
}

Message rowsNotLoadedMessage(FrameTable table, std::size_t rowsBeyond)
{
    return {{CountPart{rowsBeyond, frameTableDefinition(table).texts.rowsNotLoaded}}};
}

} // namespace tessera
