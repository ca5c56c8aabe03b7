#include "core/base/save_dialog_name.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "core/base/text.h"

namespace tessera {
namespace {

struct OfferedSuffix {
    std::string suffix;
    std::size_t filter;
};

// "*.html" and the others between the parentheses of each filter, with the
// filter they belong to.
std::vector<OfferedSuffix> offeredSuffixes(std::string_view filters)
{
    std::vector<OfferedSuffix> offered;
    std::size_t filter = 0;
    std::size_t start = 0;
    while (start <= filters.size()) {
        const std::size_t end = std::min(filters.find(";;", start), filters.size());
        const std::string_view one = filters.substr(start, end - start);
        const std::size_t open = one.rfind('(');
        const std::size_t close = one.rfind(')');
        if (open != std::string_view::npos && close != std::string_view::npos && open < close) {
            std::string_view patterns = one.substr(open + 1, close - open - 1);
            while (!patterns.empty()) {
                const std::size_t blank = std::min(patterns.find(' '), patterns.size());
                const std::string_view pattern = patterns.substr(0, blank);
                if (pattern.size() > 2 && pattern.starts_with("*."))
                    offered.push_back({std::string(pattern.substr(2)), filter});
                patterns.remove_prefix(std::min(blank + 1, patterns.size()));
            }
        }
        ++filter;
        start = end + 2;
    }
    return offered;
}

// The name's last part, after its folders.
std::string_view lastPart(std::string_view name)
{
    const std::size_t separator = name.find_last_of("/\\");
    return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

// The extension after the last dot of the name's last part, if any.
std::optional<std::string_view> suffixOf(std::string_view name)
{
    const std::string_view part = lastPart(name);
    const std::size_t dot = part.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    return part.substr(dot + 1);
}

std::optional<std::size_t> filterOf(const std::vector<OfferedSuffix>& offered, std::string_view suffix)
{
    for (const OfferedSuffix& one : offered) {
        if (sameTextIgnoringCase(one.suffix, suffix)) return one.filter;
    }
    return std::nullopt;
}

} // namespace

std::string nameAsTyped(std::string_view chosen, std::string_view filters)
{
    const std::vector<OfferedSuffix> offered = offeredSuffixes(filters);
    const std::optional<std::string_view> appended = suffixOf(chosen);
    if (!appended) return std::string(chosen);
    const std::optional<std::size_t> appendedFilter = filterOf(offered, *appended);
    if (!appendedFilter) return std::string(chosen);
    const std::string_view typed = chosen.substr(0, chosen.size() - appended->size() - 1);
    const std::optional<std::string_view> typedSuffix = suffixOf(typed);
    // ".pdf" alone is a name without an extension.
    if (!typedSuffix || typedSuffix->empty() || lastPart(typed).size() == typedSuffix->size() + 1) {
        return std::string(chosen);
    }
    const std::optional<std::size_t> typedFilter = filterOf(offered, *typedSuffix);
    if (!typedFilter || *typedFilter == *appendedFilter) return std::string(chosen);
    return std::string(typed);
}

} // namespace tessera
