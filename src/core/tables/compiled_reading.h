#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/base/int_conversion.h"
#include "core/base/text.h"

namespace tessera {

// How the bank compiler reads one column of a stored row. The compiler takes
// its fallbacks and widths from here, and the checks refuse every text the
// compiler would read as something other than what the text says.
struct CompiledReading {
    enum class Kind : std::uint8_t {
        // Not compiled: the row number, the Mnemonic.
        None,
        // The shared integer conversion: a text that is not a number (an
        // empty one, a missing attribute) gives the fallback, and the field
        // keeps the number's low `bits` bits.
        Integer,
        // A switch, set when the text is flagText (compared as `match` says);
        // a missing attribute leaves it clear.
        Flag,
        // A text read by a rule of its own (a device address, a name of a
        // list, a destination); a missing attribute reads as the empty text.
        // A name of no list is read as a number of `bits` bits where bits is set.
        Text,
        // The row's Enable: the compiler takes every row but one whose Enable,
        // trimmed and in any case, is "N" (a missing Enable too).
        EnableUnlessN,
        // The row's Enable: the compiler takes a row whose Enable is exactly
        // "Y", or that has none.
        EnableIfY,
    };
    enum class Match : std::uint8_t { Exact, Trimmed, TrimmedAnyCase };

    Kind kind = Kind::None;
    std::int32_t fallback = 0;
    std::uint8_t bits = 0;
    std::string_view flagText = {};
    Match match = Match::Exact;
};

constexpr CompiledReading integerField(std::int32_t fallback, std::uint8_t bits)
{
    return {CompiledReading::Kind::Integer, fallback, bits};
}

constexpr CompiledReading flagField(std::string_view text, CompiledReading::Match match)
{
    return {CompiledReading::Kind::Flag, 0, 0, text, match};
}

constexpr CompiledReading textField(std::uint8_t bits = 0)
{
    return {CompiledReading::Kind::Text, 0, bits};
}

constexpr CompiledReading enableField(CompiledReading::Kind rule)
{
    return {rule};
}

// The integer the compiler takes from a cell (nullopt: the row has no such
// attribute), before it is cut to the field's width.
inline std::int32_t compiledInteger(const CompiledReading& reading, std::optional<std::string_view> text)
{
    return text ? strToIntDef(*text, reading.fallback) : reading.fallback;
}

// Whether the compiler takes the text as the set state of a switch.
inline bool compiledFlag(const CompiledReading& reading, std::optional<std::string_view> text)
{
    if (!text) return false;
    switch (reading.match) {
    case CompiledReading::Match::Exact:
        return *text == reading.flagText;
    case CompiledReading::Match::Trimmed:
        return trimView(*text) == reading.flagText;
    case CompiledReading::Match::TrimmedAnyCase:
        break;
    }
    return sameTextIgnoringCase(trimView(*text), reading.flagText);
}

// Whether the compiler takes a row with this Enable text (nullopt: none).
inline bool compiledRow(const CompiledReading& enable, std::optional<std::string_view> text)
{
    if (enable.kind == CompiledReading::Kind::EnableIfY) return !text || *text == "Y";
    return !text || !sameTextIgnoringCase(trimView(*text), "N");
}

// Whether a row that lacks the attribute compiles as one holding `shown`, the
// text the window shows for the missing attribute. Where it does not, the
// window and the converter would each read the row differently.
bool readsAlikeWhenMissing(const CompiledReading& reading, std::string_view shown);

} // namespace tessera
