#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

namespace tessera {

// The attributes of one table row, each looked up by its name once. Rows are
// written with their attributes in a fixed order, so the search goes on from
// the last name found and usually matches at the first try.
template <std::size_t N> class RowAttributes {
public:
    RowAttributes(pugi::xml_node row, const std::array<const char*, N>& names)
    {
        std::size_t next = 0;
        for (pugi::xml_attribute attribute = row.first_attribute(); attribute; attribute = attribute.next_attribute()) {
            const char* name = attribute.name();
            for (std::size_t tried = 0, slot = next; tried < N; ++tried, slot = slot + 1 == N ? 0 : slot + 1) {
                if (!sameName(name, names[slot])) continue;
                // The first attribute of a name counts, as in a lookup by name.
                if (!values_[slot]) values_[slot] = attribute.value();
                next = slot + 1 == N ? 0 : slot + 1;
                break;
            }
        }
    }

    // The attribute's text, nullopt when the row has none of that name.
    std::optional<std::string_view> get(std::size_t slot) const
    {
        if (!values_[slot]) return std::nullopt;
        return std::string_view(values_[slot]);
    }

    // A missing attribute reads as the empty text.
    std::string_view text(std::size_t slot) const { return values_[slot] ? values_[slot] : std::string_view(); }

private:
    static bool sameName(const char* a, const char* b) { return *a == *b && std::strcmp(a, b) == 0; }

    std::array<const char*, N> values_{};
};

} // namespace tessera
