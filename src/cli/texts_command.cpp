#include "cli/texts_command.h"

#include <filesystem>
#include <system_error>

#include "cli/exit_codes.h"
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
            return kUsageError;
        }
    }

    StringTable table;
    if (languageFile) {
        std::error_code error;
        if (std::filesystem::symlink_status(*languageFile, error).type() == std::filesystem::file_type::not_found) {
            err << "tessera-cli texts: language file " << utf8FromPath(*languageFile) << " not found\n";
            return 1;
        }
        // A folder, a FIFO or a link to nothing says what it is.
        if (IoResult read = readLngFile(table, *languageFile); !read) {
            err << "tessera-cli texts: cannot read " << formatIoError(read.error()) << "\n";
            return 1;
        }
    }
    out << languageTemplate(table);
    return 0;
}

} // namespace tessera::cli
