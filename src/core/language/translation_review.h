#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/base/io_error.h"

namespace tessera {

// An entry a language file leaves short of the built-in English texts.
struct TranslationGap {
    enum class Kind {
        // The file does not set the entry, so the English text shows.
        Missing,
        // The file sets it with other blanks at its start or end than the
        // English text; the windows join these texts with others.
        EdgeBlanks,
    };
    int entry;
    Kind kind;

    bool operator==(const TranslationGap&) const = default;
};

struct TranslationReview {
    // In entry order; only entries that have a built-in text count.
    std::vector<TranslationGap> gaps;
    // Set when the file could not be read; gaps is empty then.
    std::optional<IoError> error;
};

// What a language file lacks for every text the windows show.
TranslationReview reviewTranslation(const std::filesystem::path& file);

} // namespace tessera
