#include "core/handover/memory_picture.h"

#include <vector>

#include "core/tables/exchange_memory.h"

namespace tessera {
namespace {

std::string number(int value)
{
    return std::to_string(value);
}

} // namespace

std::string_view positionUseColour(PositionUse use)
{
    switch (use) {
    case PositionUse::Free:
        return "#ffffff";
    case PositionUse::WrittenByBacnet:
        return "#76a6e2";
    case PositionUse::WrittenByCan:
        return "#7ac486";
    case PositionUse::Overlap:
        return "#d63027";
    case PositionUse::Unfed:
        break;
    }
    return "#f4ba40";
}

int memoryPictureLines()
{
    return static_cast<int>((kExchangeMemorySize + kMemoryPictureColumns - 1) / kMemoryPictureColumns);
}

int memoryPictureWidth()
{
    return kMemoryPictureMargin + kMemoryPictureColumns * kMemoryPicturePitch + 1;
}

int memoryPictureHeight()
{
    return kMemoryPictureTop + memoryPictureLines() * kMemoryPicturePitch + 1;
}

std::string memoryPictureSvg(const MemoryMap& map)
{
    const std::vector<PositionLook> looks = positionLooks(map);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(memoryPictureWidth()) +
                      "\" height=\"" + number(memoryPictureHeight()) +
                      "\" font-family=\"sans-serif\" font-size=\"9\">\n";
    for (int column = 0; column < kMemoryPictureColumns; column += kMemoryPictureLabelStep) {
        svg += "<text x=\"" + number(kMemoryPictureMargin + column * kMemoryPicturePitch) + "\" y=\"" +
               number(kMemoryPictureTop - 3) + "\">" + number(column) + "</text>\n";
    }
    for (int line = 0; line < memoryPictureLines(); ++line) {
        svg += "<text x=\"" + number(kMemoryPictureMargin - 4) + "\" y=\"" +
               number(kMemoryPictureTop + line * kMemoryPicturePitch + kMemoryCell - 1) + "\" text-anchor=\"end\">" +
               number(line * kMemoryPictureColumns) + "</text>\n";
    }
    const int corner = kMemoryCell / 2;
    for (std::size_t position = 0; position < looks.size(); ++position) {
        const int x = kMemoryPictureMargin + static_cast<int>(position) % kMemoryPictureColumns * kMemoryPicturePitch;
        const int y = kMemoryPictureTop + static_cast<int>(position) / kMemoryPictureColumns * kMemoryPicturePitch;
        svg += "<g><title>" + std::to_string(position) + "</title><rect x=\"" + number(x) + ".5\" y=\"" + number(y) +
               ".5\" width=\"" + number(kMemoryCell) + "\" height=\"" + number(kMemoryCell) + "\" fill=\"" +
               std::string(positionUseColour(looks[position].use)) + "\" stroke=\"" + std::string(kCellBorderColour) +
               "\"/>";
        if (looks[position].read) {
            const int right = x + kMemoryCell + 1;
            const int bottom = y + kMemoryCell + 1;
            svg += "<polygon points=\"" + number(right) + "," + number(bottom) + " " + number(right - corner) + "," +
                   number(bottom) + " " + number(right) + "," + number(bottom - corner) + "\" fill=\"" +
                   std::string(kReadCornerColour) + "\"/>";
        }
        svg += "</g>\n";
    }
    svg += "</svg>";
    return svg;
}

} // namespace tessera
