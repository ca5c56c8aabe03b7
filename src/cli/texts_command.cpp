#include "cli/texts_command.h"

#include <filesystem>
#include <system_error>

#include "cli/exit_codes.h"
#include "core/language/language_file.h"
#include "core/language/language_template.h"
#include "core/language/string_table.h"
#include "core/language/translation_review.h"
#include "core/platform/paths.h"

namespace tessera::cli {
namespace {

constexpr std::string_view kUsage = "usage: tessera-cli texts [--language FILE], or tessera-cli texts --missing FILE\n";

// The shown entries the file does not set, or sets with other edge blanks,
// as English lines ready to be translated and appended.
int printGaps(const std::filesystem::path& file, std::ostream& out, std::ostream& err)
{
    const TranslationReview review = reviewTranslation(file);
    if (review.error) {
        err << "tessera-cli texts: cannot read " << formatIoError(*review.error) << "\n";
        return 1;
    }
    const StringTable english;
    for (const TranslationGap& gap : review.gaps) {
        out << "STR" << gap.entry << " = " << kPilcrow << english.text(gap.entry) << kPilcrow;
        if (gap.kind == TranslationGap::Kind::EdgeBlanks) out << " /#/ keep the blanks at the start and end";
        out << "\r\n";
    }
    return review.gaps.empty() ? 0 : 1;
}

} // namespace

int runTexts(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    std::optional<std::filesystem::path> languageFile;
    bool missing = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const bool fileOption = arguments[i] == "--language" || arguments[i] == "--missing";
        if (fileOption && i + 1 < arguments.size() && !languageFile) {
            missing = arguments[i] == "--missing";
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
        if (missing) return printGaps(*languageFile, out, err);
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
