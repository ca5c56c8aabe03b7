#include "core/ede/ede_selection.h"

#include <algorithm>
#include <string>

#include "core/bacnet/bacnet_names.h"
#include "core/language/text_entries.h"

namespace tessera {
namespace {

constexpr auto column(EdeColumn c)
{
    return static_cast<std::size_t>(c);
}

const char* yesNo(bool value)
{
    return value ? "Y" : "N";
}

// Analog, binary and multi-state inputs and accumulators: the write table has no such object type.
bool isInputObjectType(std::int32_t objectType)
{
    return objectType == 0 || objectType == 3 || objectType == 13 || objectType == 23;
}

} // namespace

TextTable edeSelectionTable(std::span<const EdeObject> objects)
{
    TextTable grid = makeTable(kEdeColumns, std::max<std::size_t>(objects.size(), 1));
    for (std::size_t row = 0; row < objects.size(); ++row) {
        const EdeObject& o = objects[row];
        grid.setCell(row, column(EdeColumn::Import), yesNo(o.importObject));
        grid.setCell(row, column(EdeColumn::Read), yesNo(o.read));
        grid.setCell(row, column(EdeColumn::Write), yesNo(o.write));
        if (o.deviceObjInstance >= 0) grid.setCell(row, column(EdeColumn::Device), std::to_string(o.deviceObjInstance));
        grid.setCell(row, column(EdeColumn::Name), o.objectName);
        grid.setCell(row, column(EdeColumn::ObjectType), std::to_string(o.objectType));
        grid.setCell(row, column(EdeColumn::Instance), std::to_string(o.objectInstance));
        grid.setCell(row, column(EdeColumn::Description), o.description);
        grid.setCell(row, column(EdeColumn::Commandable), yesNo(o.commandable));
    }
    return grid;
}

void takeEdeChoices(const TextTable& grid, std::span<EdeObject> objects)
{
    const std::size_t rows = std::min(grid.rowCount(), objects.size());
    for (std::size_t row = 0; row < rows; ++row) {
        objects[row].importObject = grid.cell(row, EdeColumn::Import) == "Y";
        objects[row].read = grid.cell(row, EdeColumn::Read) == "Y";
        objects[row].write = grid.cell(row, EdeColumn::Write) == "Y";
    }
}

EdeChoiceEdit filterEdeChoices(std::span<const EdeObject> objects, std::vector<CellChange> changes)
{
    EdeChoiceEdit edit;
    for (CellChange& change : changes) {
        if (change.row >= objects.size()) continue;
        const bool writeTick = change.column == column(EdeColumn::Write) && change.text == "Y";
        const EdeObject& object = objects[change.row];
        if (writeTick && !(object.commandable && isWritableObjectType(object.objectType))) {
            if (!edit.refusal) {
                // An input is refused whatever its Commandable says: the message names the reason.
                const Text why = isInputObjectType(object.objectType) ? Text::EdeWriteTakesNoInputs : Text::EdeOnlyRead;
                edit.refusal = Message{{Text::EdeErrorLine, std::to_string(change.row + 1), why}};
            }
            continue;
        }
        edit.accepted.push_back(std::move(change));
    }
    return edit;
}

std::vector<CellChange> importChoices(const TextTable& grid, std::span<const std::size_t> rows, bool import)
{
    std::vector<CellChange> changes;
    const std::string text = yesNo(import);
    for (std::size_t row : rows) {
        if (grid.cell(row, EdeColumn::Import) != text) changes.push_back({row, column(EdeColumn::Import), text});
    }
    return changes;
}

} // namespace tessera
