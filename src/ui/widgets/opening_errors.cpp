#include "ui/widgets/opening_errors.h"

#include <utility>

#include "ui/widgets/user_prompt.h"

namespace tessera {

void OpeningErrors::error(const QString& text)
{
    if (held_) {
        waiting_.append(text);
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
    const QStringList waiting = std::exchange(errors_->waiting_, {});
    for (const QString& text : waiting) errors_->error(text);
}

} // namespace tessera
