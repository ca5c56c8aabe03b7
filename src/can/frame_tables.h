#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "common/message.h"
#include "common/text_table.h"
#include "language/text_entries.h"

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

// What sets one frame table apart from the other: root, columns, texts.
struct FrameTableDefinition {
    std::string_view rootName;
    std::span<const ColumnSpec> columns;
    // The CobID: a row is in use when it holds one.
    std::size_t keyColumn;
    FrameTableTexts texts;
};

const FrameTableDefinition& frameTableDefinition(FrameTable table);

// "88" + " rows of the file beyond the table's 512 were not loaded; ...".
Message rowsNotLoadedMessage(FrameTable table, std::size_t rowsBeyond);

} // namespace tessera
