#include "ui/table_view/live_check.h"

#include <utility>

#include <QTimer>

#include "ui/table_view/text_table_model.h"
#include "ui/widgets/ui_text.h"

namespace tessera {

LiveCheck::LiveCheck(TextTableModel& model, const StringTable& strings, RowCheck check, QObject* parent)
    : QObject(parent), model_(model), strings_(strings), check_(std::move(check)), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &LiveCheck::runPending);
    connect(&model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                // The marks themselves change only what is shown.
                if (roles.contains(kProblemRole)) return;
                markDirty(static_cast<std::size_t>(topLeft.row()), static_cast<std::size_t>(bottomRight.row()));
            });
    // New content comes without marks: every row is checked afresh.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        dirty_.clear();
        isDirty_.assign(model_.table().rowCount(), false);
        const bool had = problemCount_ > 0;
        problemCount_ = 0;
        recheckAll();
        if (had) emit problemsChanged();
    });
    recheckAll();
}

void LiveCheck::recheckAll()
{
    const std::size_t rows = model_.table().rowCount();
    if (rows > 0) markDirty(0, rows - 1);
}

void LiveCheck::markDirty(std::size_t first, std::size_t last)
{
    isDirty_.resize(model_.table().rowCount(), false);
    for (std::size_t row = first; row <= last && row < isDirty_.size(); ++row) {
        if (isDirty_[row]) continue;
        isDirty_[row] = true;
        dirty_.push_back(row);
    }
    if (!dirty_.empty()) timer_->start();
}

void LiveCheck::runPending()
{
    timer_->stop();
    if (dirty_.empty()) return;
    const TextTable& table = model_.table();
    bool changed = false;
    for (const std::size_t row : std::exchange(dirty_, {})) {
        if (row >= table.rowCount()) continue;
        isDirty_[row] = false;
        std::optional<RowProblem> problem;
        if (const std::optional<CheckFailure> failure = check_(table, row)) {
            problem = RowProblem{failure->column, uiText(formatCheckFailure(*failure, strings_))};
        }
        const bool had = model_.rowProblem(row).has_value();
        if (model_.rowProblem(row) == problem) continue;
        changed = true;
        problemCount_ = problemCount_ + (problem ? 1 : 0) - (had ? 1 : 0);
        model_.setRowProblem(row, std::move(problem));
    }
    if (changed) emit problemsChanged();
}

std::vector<std::size_t> LiveCheck::problemRows() const
{
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < model_.table().rowCount(); ++row) {
        if (model_.rowProblem(row)) rows.push_back(row);
    }
    return rows;
}

} // namespace tessera
