#include "core/can_bus/bus_decoding.h"

#include <algorithm>
#include <memory>

#include "core/image/bank_compiler.h"
#include "core/memory/memory_map.h"
#include "core/settings/par_gen_file.h"

namespace tessera {
namespace {

const std::vector<LinkedRow> kNoRows;

// The use of each configured frame's data bytes in the map: map.uses index, or -1.
std::vector<std::int64_t> byteUses(const MemoryMap& map, const std::vector<ConfiguredFrame>& frames)
{
    std::unordered_map<std::uint64_t, std::size_t> frameOfRow;
    const auto rowKey = [](StoredTable table, std::uint32_t row) {
        return (static_cast<std::uint64_t>(table) << 32) | row;
    };
    for (std::size_t f = 0; f < frames.size(); ++f) frameOfRow.emplace(rowKey(frames[f].table, frames[f].row), f);
    std::vector<std::int64_t> uses(frames.size() * kFrameDataBytes, -1);
    for (std::size_t i = 0; i < map.uses.size(); ++i) {
        const MemoryUser& user = map.uses[i].user;
        if (!isFrameUser(user) || user.byte == 0) continue;
        const auto found = frameOfRow.find(rowKey(user.table, user.row));
        if (found != frameOfRow.end())
            uses[found->second * kFrameDataBytes + user.byte - 1] = static_cast<std::int64_t>(i);
    }
    return uses;
}

} // namespace

BusDecoding::BusDecoding(const ConfigurationTables& tables)
{
    const CANFrames& compiled = tables.frames;
    for (std::size_t k = 0; k < compiled.count; ++k) {
        const CompiledFrame frame = compiled.compiled(k);
        ConfiguredFrame& configured = frames_.emplace_back();
        configured.table = frame.table();
        configured.row = frame.row();
        configured.key = {frame.identifier() & ~kExtendedIdentifier, (frame.identifier() & kExtendedIdentifier) != 0};
        configured.length = frame.length();
        for (std::size_t n = 1; n <= kFrameDataBytes; ++n) configured.positions[n - 1] = frame.position(n);
        configured.mnemonic = compiled.sources[k].element.attribute("Mnemonic").value();
        byKey_[configured.key.packed()].push_back(static_cast<std::uint32_t>(frames_.size() - 1));
    }

    const MemoryMap map = buildMemoryMap(tables);
    const std::vector<std::int64_t> uses = byteUses(map, frames_);
    // A use's rows on the other side: the readers a writer feeds, the writers a reader takes from.
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> partners;
    for (const MemoryRoute& route : map.routes) {
        partners[route.from].push_back(route.to);
        partners[route.to].push_back(route.from);
    }
    linked_.resize(uses.size());
    for (std::size_t i = 0; i < uses.size(); ++i) {
        if (uses[i] < 0) continue;
        const auto found = partners.find(static_cast<std::uint32_t>(uses[i]));
        if (found == partners.end()) continue;
        std::vector<LinkedRow>& rows = linked_[i];
        for (std::uint32_t other : found->second) {
            const MemoryUse& use = map.uses[other];
            LinkedRow row{use.user.table, use.user.row, map.labels[use.label]};
            if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(std::move(row));
        }
    }
}

std::span<const std::uint32_t> BusDecoding::framesOf(const FrameKey& key) const
{
    const auto found = byKey_.find(FrameKey{key.identifier, key.extended, false}.packed());
    if (found == byKey_.end()) return {};
    return found->second;
}

const std::vector<LinkedRow>& BusDecoding::linked(std::size_t frame, std::size_t byte) const
{
    const std::size_t i = frame * kFrameDataBytes + byte - 1;
    if (byte < 1 || byte > kFrameDataBytes || i >= linked_.size()) return kNoRows;
    return linked_[i];
}

std::vector<std::uint32_t> BusDecoding::notSeen(const BusStatistics& statistics) const
{
    std::vector<std::uint32_t> missing;
    for (std::uint32_t i = 0; i < frames_.size(); ++i) {
        if (!statistics.find(frames_[i].key)) missing.push_back(i);
    }
    return missing;
}

BusDecodingRead readBusDecoding(const ConfigurationFiles& files)
{
    BusDecodingRead read;
    auto tables = std::make_unique<ConfigurationTables>();
    readConfigurationTables(files, *tables);
    if (tables->error) {
        read.error = tables->error;
        return read;
    }
    read.decoding = BusDecoding(*tables);
    const ParGenLoad parGen = loadParGen(files.parGen);
    read.bitRateIndex = static_cast<std::size_t>(parGen.record.listIndex(ParGenField::CanBaudrate));
    return read;
}

} // namespace tessera
