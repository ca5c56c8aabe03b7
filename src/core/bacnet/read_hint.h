#pragma once

#include <cstddef>
#include <optional>

#include "core/tables/text_table.h"

namespace tessera {

// The size in bytes of the value a read row asks for (the hint over its NByte
// cell), from its object type and property as the check recognises them;
// nullopt for a proprietary property, a combination without a known size, or
// cells the check would refuse.
std::optional<int> readValueSize(const TextTable& read, std::size_t row);

} // namespace tessera
