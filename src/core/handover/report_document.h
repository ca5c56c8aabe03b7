#pragma once

#include <string>
#include <vector>

#include "core/language/text_entry.h"
#include "core/memory/memory_map.h"

namespace tessera {

// The commissioning report as its parts, texts in the report's language and
// not escaped: the HTML page and the printed PDF are two renderings of it.
struct ReportTable {
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> rows;
    // The first column names its row (the settings), drawn as a title.
    bool rowTitles = false;
    // Columns of numbers, aligned right.
    std::vector<bool> alignRight;
    // Columns of free text (a Mnemonic): a word too long for any column may
    // break inside itself there, never in an identifier or a title.
    std::vector<bool> freeText;
};

// A legend entry of the memory picture: a cell of a use's colour, or the
// dark corner of a position something takes its value from.
struct ReportLegendEntry {
    PositionUse use = PositionUse::Free;
    bool readCorner = false;
    std::string text;
};

struct ReportBlock {
    enum class Kind {
        Title,
        Heading,
        Subheading,
        Paragraph,
        // A paragraph that must not be missed: an unreadable file.
        Warning,
        // Lines of one paragraph, broken where the report breaks them.
        Lines,
        Table,
        List,
        // The picture of the exchange memory with its legend.
        MemoryPicture,
    };
    Kind kind = Kind::Paragraph;
    std::string text;
    std::vector<std::string> lines;
    ReportTable table;
    std::vector<ReportLegendEntry> legend;
};

struct ReportDocument {
    // "Commissioning report - PLANT", the page's title.
    std::string title;
    std::vector<ReportBlock> blocks;
    // The map the picture shows.
    MemoryMap map;
};

} // namespace tessera
