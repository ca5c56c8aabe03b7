#include "core/tables/memory_placement.h"

#include <algorithm>

#include "core/base/int_conversion.h"

namespace tessera {

void UsedBytes::take(std::int64_t first, std::int64_t count)
{
    constexpr auto kSize = static_cast<std::int64_t>(kExchangeMemorySize);
    if (first < 0 || first >= kSize || count <= 0) return;
    const std::int64_t last = std::min(first + count, kSize);
    for (std::int64_t p = first; p < last; ++p) bytes_.set(static_cast<std::size_t>(p));
    end_ = std::max(end_, static_cast<std::uint32_t>(last));
}

void UsedBytes::takeRows(const StoredTableDescriptor& table, const TextTable& rows, int bacnetType)
{
    const MemoryColumns& memory = table.memory;
    for (std::size_t row : usedRows(rows, keyColumn(table, bacnetType))) {
        if (!isCompiledRow(table, rows.cell(row, table.enableColumn))) continue;
        if (!holdsFrames(table)) {
            const std::int32_t size = strToIntDef(rows.cell(row, memory.size), -1);
            if (size >= 0) take(strToIntDef(rows.cell(row, memory.position), -1), std::max(size, 1));
            continue;
        }
        // A frame's data bytes up to its Dimension, as the compiler reads them.
        const std::int32_t dimension =
            std::clamp(compiledInteger(table.columns[memory.size].compiled, rows.cell(row, memory.size)), 0,
                       static_cast<std::int32_t>(kFrameDataBytes));
        for (std::int32_t n = 0; n < dimension; ++n) {
            take(strToIntDef(rows.cell(row, memory.position + static_cast<std::size_t>(n)), -1), 1);
        }
    }
}

std::optional<std::uint32_t> placeBytes(const UsedBytes& used, std::uint32_t count)
{
    const std::size_t bytes = std::max<std::uint32_t>(count, 1);
    std::size_t run = 0;
    for (std::size_t position = 0; position < kExchangeMemorySize; ++position) {
        run = used.used(position) ? 0 : run + 1;
        if (run == bytes) return static_cast<std::uint32_t>(position + 1 - bytes);
    }
    return std::nullopt;
}

} // namespace tessera
