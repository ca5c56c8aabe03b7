#include "core/can_bus/bus_text.h"

#include <cstdio>

#include "core/configuration/stored_tables.h"
#include "core/image/can_frames.h"
#include "core/language/plural_forms.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/memory/memory_map_text.h"

namespace tessera {
namespace {

// "write row 1: 192.168.10.50 Analog Value 10", "transmit row 1: CAN 0x201".
std::string linkedRowText(const LinkedRow& row, const StringTable& strings)
{
    std::string text = storedRowName({row.table, row.row}, strings);
    if (row.label.empty()) return text;
    text += ": ";
    if (holdsFrames(storedTable(row.table))) text += strings.text(Text::MemoryCanPrefix);
    return text + row.label;
}

std::string configuredMemoryText(const BusDecoding& decoding, std::uint32_t index, const StringTable& strings)
{
    const ConfiguredFrame& frame = decoding.frames()[index];
    const StoredTableDescriptor& table = storedTable(frame.table);
    const bool receive = storedTable(frame.table).writesMemory;
    std::string bytes;
    std::vector<const LinkedRow*> linked;
    for (std::size_t n = 1; n <= frame.length && n <= kFrameDataBytes; ++n) {
        const std::uint16_t position = frame.positions[n - 1];
        if (position == kNoPosition) continue;
        if (!bytes.empty()) bytes += ", ";
        bytes += strings.text(table.columns[table.memory.position + n - 1].title);
        bytes += receive ? " -> " : " <- ";
        bytes += std::to_string(position);
        for (const LinkedRow& row : decoding.linked(index, n)) {
            bool listed = false;
            for (const LinkedRow* other : linked) listed = listed || *other == row;
            if (!listed) linked.push_back(&row);
        }
    }
    if (bytes.empty()) return strings.text(Text::MemoryNoPosition);
    if (linked.empty()) return bytes;
    bytes += strings.text(receive ? Text::MemorySentOnBy : Text::MemoryFilledBy);
    for (std::size_t i = 0; i < linked.size(); ++i) {
        if (i > 0) bytes += ", ";
        bytes += linkedRowText(*linked[i], strings);
    }
    return bytes;
}

} // namespace

std::string frameFormatText(bool extended, const StringTable& strings)
{
    return strings.text(extended ? Text::Format29Bit : Text::Format11Bit);
}

std::string frameMeaningText(const BusDecoding& decoding, const FrameKey& key, std::uint8_t dlc,
                             const StringTable& strings)
{
    std::string text = key.remote ? strings.text(Text::MeaningRemote) : std::string();
    const auto frames = decoding.framesOf(key);
    if (frames.empty()) return text + strings.text(Text::MeaningNotConfigured);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const ConfiguredFrame& frame = decoding.frames()[frames[i]];
        if (i > 0) text += "; ";
        text += storedRowName({frame.table, frame.row}, strings);
        // A remote request asks for the frame without carrying its bytes.
        if (!key.remote && dlc != frame.length)
            text += strings.text(Text::MeaningDimension) + std::to_string(frame.length);
    }
    return text;
}

std::string frameMemoryText(const BusDecoding& decoding, const FrameKey& key, const StringTable& strings)
{
    std::string text;
    for (std::uint32_t index : decoding.framesOf(key)) {
        if (!text.empty()) text += " | ";
        text += configuredMemoryText(decoding, index, strings);
    }
    return text;
}

std::string framePeriodText(const IdentifierSeen& seen)
{
    const auto period = seen.periodMilliseconds();
    if (!period) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *period);
    return text;
}

std::string frameCountsText(const BusStatistics& statistics, std::uint64_t canFdFrames, std::uint64_t errorFrames,
                            const StringTable& strings)
{
    std::string text = countText(strings, statistics.frames(), Text::StatusFrames) +
                       countText(strings, statistics.identifiers().size(), Text::StatusIdentifiers);
    if (statistics.framesNotListed() > 0)
        text += "; " + countText(strings, statistics.framesNotListed(), Text::StatusNotListed);
    if (canFdFrames > 0) text += "; " + countText(strings, canFdFrames, Text::StatusCanFd);
    if (errorFrames > 0) text += "; " + countText(strings, errorFrames, Text::StatusErrorFrames);
    return text;
}

std::string refusedLinesText(const CandumpLogRead& read, const StringTable& strings)
{
    if (read.refusedLines == 0) return {};
    std::string text = strings.text(Text::ListenLinesRefused);
    for (const RefusedLogLine& line : read.refused) {
        text += '\n' + strings.text(Text::ListenLine) + std::to_string(line.line) + ": " + line.excerpt;
    }
    if (read.refusedLines > read.refused.size()) {
        text += '\n' + countText(strings, read.refusedLines - read.refused.size(), Text::ListenMoreLines);
    }
    return text;
}

} // namespace tessera
