#include "core/base/file_names.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "core/base/text.h"
#include "core/platform/paths.h"

namespace tessera {

FoundName findNameInAnyCase(const std::filesystem::path& path)
{
    const std::string name = utf8FromPath(path.filename());
    if (name.empty() || name == "." || name == "..") return {path, std::nullopt};
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::vector<std::string> found;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string candidate = utf8FromPath(entry->path().filename());
        if (sameTextIgnoringCase(candidate, name)) found.push_back(std::move(candidate));
    }
    if (found.empty()) return {path, std::nullopt};
    if (found.size() > 1) {
        std::sort(found.begin(), found.end());
        std::string names;
        for (std::size_t i = 0; i < found.size(); ++i) {
            names += (i == 0 ? "" : i + 1 == found.size() ? " and " : ", ") + found[i];
        }
        return {path, ioError(path, {names + ": names that differ only in letter case, so which file is meant is "
                                             "not clear; keep one of them",
                                     IoReason::NamesDifferInCase,
                                     {names}})};
    }
    // The name asked for keeps its path as given, so its separators stay those the caller shows.
    if (found.front() == name) return {path, std::nullopt};
    return {path.parent_path() / pathFromUtf8(found.front()), std::nullopt};
}

} // namespace tessera
