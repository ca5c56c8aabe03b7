#include "core/memory/memory_map.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string_view>

#include "core/base/text.h"
#include "core/configuration/stored_tables.h"
#include "core/image/bank_compiler.h"

namespace tessera {
namespace {

constexpr std::uint32_t kLastPosition = kExchangeMemorySize - 1;

MemoryUse requestUse(const CompiledRequest& request)
{
    MemoryUse use;
    use.user = {request.table(), request.row(), 0};
    use.first = request.position();
    use.numBytes = request.numBytes();
    // A value of at most one byte sits at its start bit; longer ones take whole bytes.
    if (use.numBytes <= 1) {
        use.last = use.first;
        use.bit = request.startBit();
    } else {
        use.last = use.first + use.numBytes - 1u;
    }
    return use;
}

// The requests of one table, in the order of its rows.
void addRequests(MemoryMap& map, const BACnetRequests& requests, StoredTable table)
{
    for (std::size_t k = 0; k < requests.count; ++k) {
        const CompiledRequest request = requests.compiled(k);
        if (request.table() != table) continue;
        MemoryUse use = requestUse(request);
        use.label = static_cast<std::uint32_t>(map.labels.size());
        map.labels.push_back(requestLabel(request));
        map.uses.push_back(use);
    }
}

// "0x123": the identifier without the 29-bit flag.
std::string frameLabel(std::uint32_t identifier)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", identifier & ~kExtendedIdentifier);
    return text;
}

// The frames of one table, data bytes 1..8 each.
void addFrames(MemoryMap& map, const CANFrames& frames, StoredTable table)
{
    for (std::size_t k = 0; k < frames.count; ++k) {
        const CompiledFrame frame = frames.compiled(k);
        if (frame.table() != table) continue;
        const auto label = static_cast<std::uint32_t>(map.labels.size());
        map.labels.push_back(frameLabel(frame.identifier()));
        // The compiler has already cut the positions at the frame's length.
        for (std::uint8_t n = 1; n <= kFrameDataBytes; ++n) {
            const std::uint16_t position = frame.position(n);
            if (position == kNoPosition) continue;
            MemoryUse use;
            use.user = {table, frame.row(), n};
            use.first = use.last = position;
            use.label = label;
            map.uses.push_back(use);
        }
    }
}

// Positions past the memory, and the index of the uses of each position.
void indexPositions(MemoryMap& map)
{
    std::vector<std::uint32_t>& start = map.positionStart;
    start.assign(kExchangeMemorySize + 1, 0);
    for (std::uint32_t i = 0; i < map.uses.size(); ++i) {
        const MemoryUse& use = map.uses[i];
        if (use.last > kLastPosition) {
            map.beyond.push_back({i, std::max<std::uint32_t>(use.first, kExchangeMemorySize), use.last});
        }
        for (std::uint32_t p = use.first; p <= std::min(use.last, kLastPosition); ++p) ++start[p + 1];
    }
    for (std::size_t p = 0; p < kExchangeMemorySize; ++p) start[p + 1] += start[p];

    map.positionUses.resize(start.back());
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    for (std::uint32_t i = 0; i < map.uses.size(); ++i) {
        const MemoryUse& use = map.uses[i];
        for (std::uint32_t p = use.first; p <= std::min(use.last, kLastPosition); ++p) map.positionUses[fill[p]++] = i;
    }
}

// A reader takes a writer's value when both take the whole byte, or the
// reader takes the whole byte, or they share the bit.
bool feeds(const MemoryUse& writer, const MemoryUse& reader)
{
    return reader.wholeBytes() || writer.wholeBytes() || writer.bit == reader.bit;
}

// Overlaps, routes, unfed readers and free bytes, position by position.
void walkPositions(MemoryMap& map)
{
    std::vector<std::uint32_t> writers, readers, colliding;
    std::array<std::uint32_t, 256> bitWriters{};
    // The last unfed stretch of each use, to extend it over the next position.
    std::vector<std::int64_t> lastUnfed(map.uses.size(), -1);

    for (std::uint32_t p = 0; p < kExchangeMemorySize; ++p) {
        const std::span<const std::uint32_t> at = map.usesOf(p);
        if (at.empty()) continue;
        --map.freeBytes;

        writers.clear();
        readers.clear();
        std::uint32_t wholeWriters = 0;
        for (std::uint32_t i : at) {
            const MemoryUse& use = map.uses[i];
            if (!writesMemory(use.user)) {
                readers.push_back(i);
                continue;
            }
            writers.push_back(i);
            if (use.wholeBytes())
                ++wholeWriters;
            else
                ++bitWriters[static_cast<std::size_t>(use.bit)];
        }

        // Two writers collide unless both hold single values at different bits.
        colliding.clear();
        for (std::uint32_t i : writers) {
            const MemoryUse& use = map.uses[i];
            const bool collides = use.wholeBytes()
                                      ? writers.size() > 1
                                      : wholeWriters > 0 || bitWriters[static_cast<std::size_t>(use.bit)] > 1;
            if (collides) colliding.push_back(i);
        }
        for (std::uint32_t i : writers) {
            if (!map.uses[i].wholeBytes()) bitWriters[static_cast<std::size_t>(map.uses[i].bit)] = 0;
        }
        if (!colliding.empty()) {
            MemoryOverlap* previous = map.overlaps.empty() ? nullptr : &map.overlaps.back();
            if (previous && previous->last + 1 == p && previous->uses == colliding)
                previous->last = p;
            else
                map.overlaps.push_back({p, p, colliding});
        }

        for (std::uint32_t r : readers) {
            bool fed = false;
            for (std::uint32_t w : writers) {
                if (!feeds(map.uses[w], map.uses[r])) continue;
                fed = true;
                if (map.routes.size() < kMaxMemoryRoutes)
                    map.routes.push_back({p, w, r});
                else
                    ++map.routesLeftOut;
            }
            if (fed) continue;
            const std::int64_t stretch = lastUnfed[r];
            if (stretch >= 0 && map.unfed[static_cast<std::size_t>(stretch)].last + 1 == p) {
                map.unfed[static_cast<std::size_t>(stretch)].last = p;
            } else {
                lastUnfed[r] = static_cast<std::int64_t>(map.unfed.size());
                map.unfed.push_back({r, p, p});
            }
        }
    }
}

} // namespace

bool writesMemory(const MemoryUser& user)
{
    return storedTable(user.table).writesMemory;
}

bool isFrameUser(const MemoryUser& user)
{
    return holdsFrames(storedTable(user.table));
}

std::span<const std::uint32_t> MemoryMap::usesOf(std::size_t position) const
{
    if (position >= kExchangeMemorySize || positionStart.size() <= position + 1) return {};
    return std::span<const std::uint32_t>(positionUses)
        .subspan(positionStart[position], positionStart[position + 1] - positionStart[position]);
}

std::string requestLabel(const CompiledRequest& request)
{
    std::string label;
    for (std::string_view text : {request.address(), request.objectType(), request.instance()}) {
        text = trimView(text);
        if (text.empty()) continue;
        if (!label.empty()) label += ' ';
        label += text;
    }
    return label;
}

MemoryMap buildMemoryMap(const ConfigurationTables& tables)
{
    MemoryMap map;
    // In the order of the steps: the requests' tables, then the frames'.
    for (StoredTable table : kStoredTables) {
        if (holdsFrames(storedTable(table)))
            addFrames(map, tables.frames, table);
        else
            addRequests(map, tables.requests, table);
    }
    map.rowsLeftOut = tables.frames.rowsLeftOut;
    map.rowsLeftOut.insert(map.rowsLeftOut.end(), tables.requests.rowsLeftOut.begin(),
                           tables.requests.rowsLeftOut.end());
    indexPositions(map);
    walkPositions(map);
    return map;
}

MemoryMapRead readMemoryMap(const ConfigurationFiles& files)
{
    auto tables = std::make_unique<ConfigurationTables>();
    readConfigurationTables(files, *tables);
    if (tables->error) return {MemoryMap{}, tables->error};
    return {buildMemoryMap(*tables), std::nullopt};
}

std::vector<PositionLook> positionLooks(const MemoryMap& map)
{
    std::vector<PositionLook> looks(kExchangeMemorySize);
    for (std::uint32_t p = 0; p < kExchangeMemorySize; ++p) {
        PositionLook& look = looks[p];
        for (std::uint32_t i : map.usesOf(p)) {
            const MemoryUser& user = map.uses[i].user;
            if (!writesMemory(user))
                look.read = true;
            else
                look.use = isFrameUser(user) ? PositionUse::WrittenByCan : PositionUse::WrittenByBacnet;
        }
    }
    for (const MemoryStretch& stretch : map.unfed) {
        for (std::uint32_t p = stretch.first; p <= stretch.last; ++p) looks[p].use = PositionUse::Unfed;
    }
    for (const MemoryOverlap& overlap : map.overlaps) {
        for (std::uint32_t p = overlap.first; p <= overlap.last; ++p) looks[p].use = PositionUse::Overlap;
    }
    return looks;
}

std::vector<MemoryOverlap> newOverlaps(const MemoryMap& before, const MemoryMap& after)
{
    std::array<std::size_t, kExchangeMemorySize> collidingBefore{};
    for (const MemoryOverlap& overlap : before.overlaps) {
        for (std::uint32_t p = overlap.first; p <= overlap.last; ++p) collidingBefore[p] = overlap.uses.size();
    }
    std::vector<MemoryOverlap> added;
    for (const MemoryOverlap& overlap : after.overlaps) {
        for (std::uint32_t p = overlap.first; p <= overlap.last; ++p) {
            if (overlap.uses.size() <= collidingBefore[p]) continue;
            if (!added.empty() && added.back().last + 1 == p && added.back().uses == overlap.uses)
                added.back().last = p;
            else
                added.push_back({p, p, overlap.uses});
        }
    }
    return added;
}

} // namespace tessera
