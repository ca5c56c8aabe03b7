#include "ui/widgets/opening_errors.h"

#include <utility>

#include "ui/widgets/user_prompt.h"

namespace tessera {

void OpeningErrors::error(const QString& text)
{
    tell(false, text);
}

void OpeningErrors::warning(const QString& text)
{
    tell(true, text);
}

void OpeningErrors::tell(bool warning, const QString& text)
{
    if (held_) {
        waiting_.append({warning, text});
    } else if (warning) {
        prompt_.warning(&window_, text);
    } else {
        prompt_.error(&window_, text);
    }
}

OpeningErrors::Showing::Showing(OpeningErrors& errors, bool visible) : errors_(visible ? &errors : nullptr)
{
    if (errors_) errors_->held_ = true;
}

OpeningErrors::Showing::~Showing()
{
    if (!errors_) return;
    errors_->held_ = false;
    const QList<QPair<bool, QString>> waiting = std::exchange(errors_->waiting_, {});
    for (const auto& [warning, text] : waiting) errors_->tell(warning, text);
}

} // namespace tessera
