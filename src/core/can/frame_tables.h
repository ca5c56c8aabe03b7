#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "core/language/text_entry.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

// The two CAN frame tables, StoredTable::CanReceive and CanTransmit: the
// frames the converter receives and those it sends.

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
};

// The table as its file stores it: root, columns, key and Enable.
const StoredTableDescriptor& frameTableDescriptor(StoredTable table);

// What sets one frame table apart from the other: its stored table (file,
// root, columns, key) and the texts of its window.
struct FrameTableDefinition {
    StoredTable kind;
    FrameTableTexts texts;

    const StoredTableDescriptor& table() const { return frameTableDescriptor(kind); }
};

const FrameTableDefinition& frameTableDefinition(StoredTable table);

} // namespace tessera
