#include "can/frame_tables.h"

#include <string>

namespace tessera {

const FrameTableDefinition& frameTableDefinition(FrameTable table)
{
    static const FrameTableDefinition receive{
        StoredTable::CanReceive,
        {Text::ReceiveCaption, Text::ReceiveDescription, Text::ReceiveOk, Text::ReceiveCancel, Text::ReceiveDeleteRow,
         Text::ReceiveInsertRow, Text::ReceiveCopyRow, Text::ReceivePasteRow, Text::ReceiveOkHint,
         Text::ReceiveCancelHint, Text::ReceiveDeleteRowHint, Text::ReceiveInsertRowHint, Text::ReceiveCopyRowHint,
         Text::ReceivePasteRowHint, Text::ReceiveDeleteQuestion, Text::ReceiveDiscardQuestion,
         Text::ReceiveOverwriteQuestion, Text::ReceiveRowsNotLoaded}};
    static const FrameTableDefinition transmit{
        StoredTable::CanTransmit,
        {Text::TransmitCaption, Text::TransmitDescription, Text::TransmitOk, Text::TransmitCancel,
         Text::TransmitDeleteRow, Text::TransmitInsertRow, Text::TransmitCopyRow, Text::TransmitPasteRow,
         Text::TransmitOkHint, Text::TransmitCancelHint, Text::TransmitDeleteRowHint, Text::TransmitInsertRowHint,
         Text::TransmitCopyRowHint, Text::TransmitPasteRowHint, Text::TransmitDeleteQuestion,
         Text::TransmitDiscardQuestion, Text::TransmitOverwriteQuestion, Text::TransmitRowsNotLoaded}};
    return table == FrameTable::Receive ? receive : transmit;
}

Message rowsNotLoadedMessage(FrameTable table, std::size_t rowsBeyond)
{
    return {{CountPart{rowsBeyond, frameTableDefinition(table).texts.rowsNotLoaded}}};
}

} // namespace tessera
