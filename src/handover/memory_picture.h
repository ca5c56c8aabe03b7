#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "image/memory_map.h"
#include "language/text_entries.h"

namespace tessera {

// What the picture of the exchange memory shows at a position, in the order
// of its legend; a position written twice shows the overlap, a written one
// its writer's side, one only read whether anything feeds it.
enum class PositionKind { Free, BacnetWritten, CanWritten, Unfed, Overlap, Read };

inline constexpr std::array kPositionKinds = {PositionKind::Free,       PositionKind::BacnetWritten,
                                              PositionKind::CanWritten, PositionKind::Unfed,
                                              PositionKind::Overlap,    PositionKind::Read};

// The legend's text and the colour ("#rrggbb") of a kind.
Text positionKindLegend(PositionKind kind);
std::string_view positionKindColour(PositionKind kind);

// The kind of every position 0..1439.
std::vector<PositionKind> positionKinds(const MemoryMap& map);

// The picture's grid: a row of 48 positions per line, 30 lines; each cell is
// kMemoryCell pixels with a pixel between cells, the numbers of each line's
// first position in a margin on the left.
inline constexpr int kMemoryPictureColumns = 48;
inline constexpr int kMemoryCell = 11;
inline constexpr int kMemoryPictureMargin = 36;
int memoryPictureWidth();
int memoryPictureHeight();

// The picture as an SVG element for an HTML page: one cell per position in
// its kind's colour, a tooltip title naming the position.
std::string memoryPictureSvg(const MemoryMap& map);

} // namespace tessera
