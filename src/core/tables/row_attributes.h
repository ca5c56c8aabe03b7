#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include <pugixml.hpp>

#include "core/base/xml_file.h"

namespace tessera {

// The attributes of one table row, each looked up by its name once. Rows are
// written with their attributes in column order, so the search goes on from
// the last name found and usually matches at the first try. A null name is a
// column that is not stored and never matches.
//
// Meeting every attribute anyway, it also finds one that stands twice: the
// loader of a table file leaves that check of the rows to it.
class RowAttributes {
public:
    static constexpr std::size_t kMaxColumns = 32;

    RowAttributes(pugi::xml_node row, std::span<const char* const> names)
        : element_(row), count_(names.size() < kMaxColumns ? names.size() : kMaxColumns)
    {
        std::size_t next = 0;
        std::size_t unknown = 0;
        for (pugi::xml_attribute attribute = row.first_attribute(); attribute; attribute = attribute.next_attribute()) {
            const char* name = attribute.name();
            bool known = false;
            for (std::size_t tried = 0, slot = next; tried < count_;
                 ++tried, slot = slot + 1 == count_ ? 0 : slot + 1) {
                if (!names[slot] || !sameName(name, names[slot])) continue;
                // The first attribute of a name counts, as in a lookup by name.
                if (!values_[slot]) {
                    values_[slot] = attribute.value();
                } else if (!duplicate_) {
                    duplicate_ = name;
                }
                next = slot + 1 == count_ ? 0 : slot + 1;
                known = true;
                break;
            }
            unknown += known ? 0 : 1;
        }
        // Names of no column come from a file edited by hand: only then a
        // look at every pair.
        if (!duplicate_ && unknown > 1) duplicate_ = duplicateAttribute(row);
    }

    // The attribute's text, nullopt when the row has none of that name.
    std::optional<std::string_view> get(std::size_t column) const
    {
        if (!values_[column]) return std::nullopt;
        return std::string_view(values_[column]);
    }
    template <typename Column>
    requires std::is_enum_v<Column> std::optional<std::string_view> get(Column column)
    const { return get(static_cast<std::size_t>(column)); }

    // A missing attribute reads as the empty text.
    template <typename Column> std::string_view text(Column column) const { return get(column).value_or(""); }

    // The name of an attribute the row holds twice; nullptr when none.
    const char* duplicate() const { return duplicate_; }

    // The row's element.
    pugi::xml_node element() const { return element_; }

private:
    static bool sameName(const char* a, const char* b) { return *a == *b && std::strcmp(a, b) == 0; }

    pugi::xml_node element_;
    std::size_t count_;
    std::array<const char*, kMaxColumns> values_{};
    const char* duplicate_ = nullptr;
};

} // namespace tessera
