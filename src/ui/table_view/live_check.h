#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <QObject>

#include "core/language/check_failure.h"
#include "core/tables/text_table.h"

class QTimer;

namespace tessera {

class StringTable;
class TextTableModel;

// The check of OK run on every row the user changes, soon after the change:
// the event loop gathers a burst of changes (a paste of 512 rows, a row
// operation) into one run, so typing never waits for it. What it finds is
// marked in the model (TextTableModel::setRowProblem). OK still runs its own
// check on the whole table: the marks are an aid, not a second rule.
class LiveCheck : public QObject {
    Q_OBJECT
public:
    // The check of one row as OK makes it (checkFrameRow, checkRequestRow).
    using RowCheck = std::function<std::optional<CheckFailure>(const TextTable& table, std::size_t row)>;

    LiveCheck(TextTableModel& model, const StringTable& strings, RowCheck check, QObject* parent = nullptr);

    // Every row again, soon: after a new language or BACnet type.
    void recheckAll();
    // The rows waiting for their check, checked now.
    void runPending();
    bool pending() const { return !dirty_.empty(); }

    // The rows with a problem, in table order.
    std::vector<std::size_t> problemRows() const;
    std::size_t problemCount() const { return problemCount_; }

signals:
    // A row gained, lost or changed its problem.
    void problemsChanged();

private:
    void markDirty(std::size_t first, std::size_t last);

    TextTableModel& model_;
    const StringTable& strings_;
    RowCheck check_;
    QTimer* timer_;
    // Rows to check, each once, and whether a row is among them.
    std::vector<std::size_t> dirty_;
    std::vector<bool> isDirty_;
    std::size_t problemCount_ = 0;
};

} // namespace tessera
