#include "core/tables/compiled_reading.h"

namespace tessera {
namespace {

std::uint32_t cutToWidth(std::int32_t value, std::uint8_t bits)
{
    const auto pattern = static_cast<std::uint32_t>(value);
    return bits >= 32 ? pattern : pattern & ((std::uint32_t{1} << bits) - 1);
}

} // namespace

bool readsAlikeWhenMissing(const CompiledReading& reading, std::string_view shown)
{
    using Kind = CompiledReading::Kind;
    switch (reading.kind) {
    case Kind::None:
        return true;
    case Kind::Integer:
        return cutToWidth(compiledInteger(reading, shown), reading.bits) ==
               cutToWidth(compiledInteger(reading, std::nullopt), reading.bits);
    case Kind::Flag:
        return !compiledFlag(reading, shown);
    case Kind::Text:
        return shown.empty();
    case Kind::EnableUnlessN:
    case Kind::EnableIfY:
        break;
    }
    return compiledRow(reading, shown) == compiledRow(reading, std::nullopt);
}

} // namespace tessera
