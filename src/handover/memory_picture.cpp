#include "handover/memory_picture.h"

#include <algorithm>

#include "common/exchange_memory.h"

namespace tessera {
namespace {

constexpr int kPitch = kMemoryCell + 1;

int pictureLines()
{
    return static_cast<int>((kExchangeMemorySize + kMemoryPictureColumns - 1) / kMemoryPictureColumns);
}

} // namespace

Text positionKindLegend(PositionKind kind)
{
    return textAt(Text::LegendFree, static_cast<int>(kind));
}

std::string_view positionKindColour(PositionKind kind)
{
    switch (kind) {
    case PositionKind::Free:
        return "#f2f2f2";
    case PositionKind::BacnetWritten:
        return "#4a7fc1";
    case PositionKind::CanWritten:
        return "#3f9e5a";
    case PositionKind::Unfed:
        return "#e0a526";
    case PositionKind::Overlap:
        return "#d0343a";
    case PositionKind::Read:
        return "#a8c8e8";
    }
    return "#ffffff";
}

std::vector<PositionKind> positionKinds(const MemoryMap& map)
{
    std::vector<PositionKind> kinds(kExchangeMemorySize, PositionKind::Free);
    for (std::size_t position = 0; position < kExchangeMemorySize; ++position) {
        bool bacnet = false;
        bool can = false;
        bool read = false;
        for (std::uint32_t use : map.usesOf(position)) {
            const MemoryTable table = map.uses[use].user.table;
            if (!writesMemory(table))
                read = true;
            else if (isFrameTable(table))
                can = true;
            else
                bacnet = true;
        }
        if (bacnet)
            kinds[position] = PositionKind::BacnetWritten;
        else if (can)
            kinds[position] = PositionKind::CanWritten;
        else if (read)
            kinds[position] = PositionKind::Read;
    }
    for (const MemoryStretch& stretch : map.unfed) {
        for (std::uint32_t p = stretch.first; p <= stretch.last && p < kExchangeMemorySize; ++p) {
            kinds[p] = PositionKind::Unfed;
        }
    }
    for (const MemoryOverlap& overlap : map.overlaps) {
        for (std::uint32_t p = overlap.first; p <= overlap.last && p < kExchangeMemorySize; ++p) {
            kinds[p] = PositionKind::Overlap;
        }
    }
    return kinds;
}

int memoryPictureWidth()
{
    return kMemoryPictureMargin + kMemoryPictureColumns * kPitch;
}

int memoryPictureHeight()
{
    return pictureLines() * kPitch;
}

std::string memoryPictureSvg(const MemoryMap& map)
{
    const std::vector<PositionKind> kinds = positionKinds(map);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(memoryPictureWidth()) +
                      "\" height=\"" + std::to_string(memoryPictureHeight()) +
                      "\" font-family=\"sans-serif\" font-size=\"9\">\n";
    for (int line = 0; line < pictureLines(); ++line) {
        svg += "<text x=\"" + std::to_string(kMemoryPictureMargin - 4) + "\" y=\"" +
               std::to_string(line * kPitch + kMemoryCell - 2) + "\" text-anchor=\"end\">" +
               std::to_string(line * kMemoryPictureColumns) + "</text>\n";
    }
    for (std::size_t position = 0; position < kinds.size(); ++position) {
        const int line = static_cast<int>(position) / kMemoryPictureColumns;
        const int column = static_cast<int>(position) % kMemoryPictureColumns;
        svg += "<rect x=\"" + std::to_string(kMemoryPictureMargin + column * kPitch) + "\" y=\"" +
               std::to_string(line * kPitch) + "\" width=\"" + std::to_string(kMemoryCell) + "\" height=\"" +
               std::to_string(kMemoryCell) + "\" fill=\"" + std::string(positionKindColour(kinds[position])) +
               "\"><title>" + std::to_string(position) + "</title></rect>\n";
    }
    svg += "</svg>";
    return svg;
}

} // namespace tessera
