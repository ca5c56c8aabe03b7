#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <QUndoCommand>

#include "core/tables/row_operations.h"

namespace tessera {

class TextTableModel;

// Typing, pasting, clearing and row paste: cells that take new texts.
class SetCellsCommand : public QUndoCommand {
public:
    SetCellsCommand(TextTableModel& model, std::vector<CellChange> changes, const QString& description);
    void redo() override;
    void undo() override;

private:
    TextTableModel& model_;
    std::vector<CellChange> after_;
    std::vector<CellChange> before_;
};

// Insert Row; undoing it brings back the last row it pushed out.
class InsertRowCommand : public QUndoCommand {
public:
    InsertRowCommand(TextTableModel& model, std::size_t row);
    void redo() override;
    void undo() override;

private:
    TextTableModel& model_;
    std::size_t row_;
    std::vector<std::string> lostRow_;
};

// Delete Row; undoing it puts the deleted row back in its place.
class DeleteRowCommand : public QUndoCommand {
public:
    DeleteRowCommand(TextTableModel& model, std::size_t row);
    void redo() override;
    void undo() override;

private:
    TextTableModel& model_;
    std::size_t row_;
    std::vector<std::string> deletedRow_;
};

} // namespace tessera
