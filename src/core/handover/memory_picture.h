#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/language/text_entries.h"
#include "core/memory/memory_map.h"

namespace tessera {

// The picture of the exchange memory in the report, drawn as the Memory Map
// window draws its grid: each position in the colour of its use, a dark
// corner where a write request or a transmit frame takes the value.

// The colour ("#rrggbb") of a use, the Memory Map window's.
std::string_view positionUseColour(PositionUse use);
inline constexpr std::string_view kReadCornerColour = "#2d2d2d";
inline constexpr std::string_view kCellBorderColour = "#c8c8c4";

// The legend in order: each use with its text; the read corner has LegendRead.
struct LegendEntry {
    PositionUse use;
    Text text;
};
inline constexpr std::array<LegendEntry, 5> kPictureLegend = {{
    {PositionUse::Free, Text::LegendFree},
    {PositionUse::WrittenByBacnet, Text::LegendBacnetWrites},
    {PositionUse::WrittenByCan, Text::LegendCanWrites},
    {PositionUse::Unfed, Text::LegendUnfed},
    {PositionUse::Overlap, Text::LegendOverlap},
}};

// The grid, as the Memory Map window's: 60 positions a line, 24 lines, cells
// of kMemoryCell pixels with a pixel between them; each line's first position
// (0, 60, 120 ...) in a margin on the left, the columns' numbers 0, 10 ... 50
// in a band above, so every position can be counted from a number.
inline constexpr int kMemoryPictureColumns = 60;
inline constexpr int kMemoryPictureLabelStep = 10;
inline constexpr int kMemoryCell = 11;
inline constexpr int kMemoryPicturePitch = kMemoryCell + 1;
inline constexpr int kMemoryPictureMargin = 36;
inline constexpr int kMemoryPictureTop = 14;
int memoryPictureLines();
int memoryPictureWidth();
int memoryPictureHeight();

// The picture as an SVG element for an HTML page, a tooltip naming each position.
std::string memoryPictureSvg(const MemoryMap& map);

} // namespace tessera
