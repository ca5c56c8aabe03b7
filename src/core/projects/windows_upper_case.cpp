#include "core/projects/windows_upper_case.h"

#include <algorithm>

#include "core/base/text_decoding.h"

namespace tessera {

char32_t windowsUpperCase(char32_t character)
{
    const std::span<const UpperCasePair> table = windowsUpperCaseTable();
    if (character > 0xFFFF) return character;
    const auto found = std::lower_bound(table.begin(), table.end(), character,
                                        [](const UpperCasePair& pair, char32_t c) { return pair.character < c; });
    return found != table.end() && found->character == character ? found->upper : character;
}

bool sameFileNameOnWindows(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (windowsUpperCase(decodeNext(TextEncoding::Utf8, a, i)) !=
            windowsUpperCase(decodeNext(TextEncoding::Utf8, b, j))) {
            return false;
        }
    }
    return i == a.size() && j == b.size();
}

} // namespace tessera
