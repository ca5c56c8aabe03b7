#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/ede/ede_file.h"
#include "core/language/message.h"
#include "core/language/text_entries.h"
#include "core/tables/row_operations.h"
#include "core/tables/text_table.h"

namespace tessera {

// The grid of the import window: the three choices the user ticks, and
// what the file says of each object, read-only.
enum class EdeColumn : std::size_t {
    Number,
    Import,
    Read,
    Write,
    Device,
    Name,
    ObjectType,
    Instance,
    Description,
    Commandable
};

// clang-format off
inline constexpr std::array<ColumnSpec, 10> kEdeColumns = {{
    {nullptr, "", EditorKind::RowNumber, nullptr, Text::EdeNumberTitle},
    {nullptr, "", EditorKind::CheckBox, nullptr, Text::EdeImportTitle},
    {nullptr, "", EditorKind::CheckBox, nullptr, Text::EdeReadTitle},
    {nullptr, "", EditorKind::CheckBox, nullptr, Text::EdeWriteTitle},
    {nullptr, "", EditorKind::ReadOnly, nullptr, Text::EdeDeviceTitle},
    {nullptr, "", EditorKind::ReadOnly, nullptr, Text::EdeNameTitle},
    {nullptr, "", EditorKind::ReadOnly, nullptr, Text::EdeObjectTypeTitle},
    {nullptr, "", EditorKind::ReadOnly, nullptr, Text::EdeInstanceTitle},
    {nullptr, "", EditorKind::ReadOnly, nullptr, Text::EdeDescriptionTitle},
    {nullptr, "", EditorKind::ReadOnlyCheckBox, nullptr, Text::EdeCommandableTitle},
}};
// clang-format on
// Each column of the enum is its row of the list.
static_assert(columnTitled(kEdeColumns, EdeColumn::Number, Text::EdeNumberTitle));
static_assert(columnTitled(kEdeColumns, EdeColumn::Import, Text::EdeImportTitle));
static_assert(columnTitled(kEdeColumns, EdeColumn::Read, Text::EdeReadTitle));
static_assert(columnTitled(kEdeColumns, EdeColumn::Write, Text::EdeWriteTitle));
static_assert(columnTitled(kEdeColumns, EdeColumn::Device, Text::EdeDeviceTitle));
static_assert(columnTitled(kEdeColumns, EdeColumn::Name, Text::EdeNameTitle));
static_assert(columnTitled(kEdeColumns, EdeColumn::ObjectType, Text::EdeObjectTypeTitle));
static_assert(columnTitled(kEdeColumns, EdeColumn::Instance, Text::EdeInstanceTitle));
static_assert(columnTitled(kEdeColumns, EdeColumn::Description, Text::EdeDescriptionTitle));
static_assert(columnTitled(kEdeColumns, EdeColumn::Commandable, Text::EdeCommandableTitle));
static_assert(kEdeColumns.size() == columnIndex(EdeColumn::Commandable) + 1);

// One row per object in list order, never fewer than one
// row (an empty one when the file listed nothing). The Device column holds
// the object's device instance, empty where the file names none.
TextTable edeSelectionTable(std::span<const EdeObject> objects);

// The choices of the grid into the objects, row k into object k.
void takeEdeChoices(const TextTable& grid, std::span<EdeObject> objects);

// An edit of the choices with what the grid refuses taken out: a Write tick
// for an object that is not commandable or of a type the write table does not
// take (the message names the first such row: "Error line 4!! The Variable is
// only in read"), and any tick in the empty row of a file without objects.
struct EdeChoiceEdit {
    std::vector<CellChange> accepted;
    std::optional<Message> refusal;
};
EdeChoiceEdit filterEdeChoices(std::span<const EdeObject> objects, std::vector<CellChange> changes);

// Select All / Unselect All on the given rows: the Import cells that change.
std::vector<CellChange> importChoices(const TextTable& grid, std::span<const std::size_t> rows, bool import);

} // namespace tessera
