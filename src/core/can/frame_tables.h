#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "core/language/message.h"
#include "core/language/text_entries.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

// The two CAN frame tables: the frames the converter receives and those it sends.
enum class FrameTable { Receive, Transmit };

// The entries of a frame window's block.
struct FrameTableTexts {
    Text caption;
    Text description;
    Text ok;
    Text cancel;
    Text deleteRow;
    Text insertRow;
    Text copyRow;
    Text pasteRow;
    Text okHint;
    Text cancelHint;
    Text deleteRowHint;
    Text insertRowHint;
    Text copyRowHint;
    Text pasteRowHint;
    Text deleteQuestion;
    Text discardQuestion;
    Text overwriteQuestion;
    Text rowsNotLoaded;
};

constexpr StoredTable storedTableOf(FrameTable table)
{
    return table == FrameTable::Receive ? StoredTable::CanReceive : StoredTable::CanTransmit;
}

// The table as its file stores it: root, columns, key and Enable.
const StoredTableDescriptor& frameTableDescriptor(FrameTable table);

// What sets one frame table apart from the other: its stored table (file,
// root, columns, key) and the texts of its window.
struct FrameTableDefinition {
    FrameTable kind;
    FrameTableTexts texts;

    StoredTable stored() const { return storedTableOf(kind); }
    const StoredTableDescriptor& table() const { return frameTableDescriptor(kind); }
};

const FrameTableDefinition& frameTableDefinition(FrameTable table);

// "88" + " rows of the file beyond the table's 512 were not loaded; ...".
Message rowsNotLoadedMessage(FrameTable table, std::size_t rowsBeyond);

} // namespace tessera
