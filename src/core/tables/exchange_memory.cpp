#include "core/tables/exchange_memory.h"

namespace tessera {
namespace {

std::vector<std::string> positions(bool withNone)
{
    std::vector<std::string> items;
    items.reserve(kExchangeMemorySize + 1);
    if (withNone) items.emplace_back("None");
    for (std::size_t position = 0; position < kExchangeMemorySize; ++position) {
        items.push_back(std::to_string(position));
    }
    return items;
}

} // namespace

const std::vector<std::string>& exchangeMemoryPositions()
{
    static const std::vector<std::string> items = positions(false);
    return items;
}

const std::vector<std::string>& exchangeMemoryPositionsOrNone()
{
    static const std::vector<std::string> items = positions(true);
    return items;
}

} // namespace tessera
