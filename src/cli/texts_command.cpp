#include "cli/texts_command.h"

#include <filesystem>
#include <system_error>

#include "common/paths.h"
#include "language/language_file.h"
#include "language/language_template.h"
#include "language/string_table.h"

namespace tessera::cli {
namespace {

constexpr std::string_view kUsage = "usage: tessera-cli texts [--language FILE]\n";

} // namespace

int runTexts(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    std::optional<std::filesystem::path> languageFile;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--language" && i + 1 < arguments.size() && !languageFile) {
            languageFile = pathFromUtf8(arguments[++i]);
        } else {
            err << "tessera-cli texts: unexpected argument \"" << arguments[i] << "\"\n" << kUsage;
            return 1;
        }
    }

    StringTable table;
    if (languageFile) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(*languageFile, error)) {
            err << "tessera-cli texts: language file " << utf8FromPath(*languageFile) << " not found\n";
            return 1;
        }
        if (IoResult read = readLngFile(table, *languageFile); !read) {
            err << "tessera-cli texts: cannot read " << formatIoError(read.error()) << "\n";
            return 1;
        }
    }
    out << languageTemplate(table);
    out.flush();
    return out ? 0 : 1;
}

} // namespace tessera::cli
