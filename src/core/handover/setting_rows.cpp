#include "core/handover/setting_rows.h"

#include <array>

#include "core/base/text.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/settings/par_gen_layout.h"

namespace tessera {
namespace {

std::string joinedOctets(const std::array<std::string, 4>& octets)
{
    return octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3];
}

// A list's value by its item's text; an index the list lacks by its number.
std::string listItem(const ParGen& record, ParGenField field)
{
    const std::span<const std::string_view> items = parGenField(field).items;
    const int index = record.listIndex(field);
    return index >= 0 && static_cast<std::size_t>(index) < items.size()
               ? std::string(items[static_cast<std::size_t>(index)])
               : std::to_string(index);
}

std::string value(const ParGen& record, const ParGenRowSpec& row, const StringTable& strings)
{
    if (row.captionFlag && !record.isSet(*row.captionFlag)) return strings.text(Text::ReportGateway);
    if (row.addressLine) return joinedOctets(record.octets(row.field));
    if (parGenField(row.field).kind == ParGenKind::ListIndex) return listItem(record, row.field);
    return record.stored(row.field);
}

} // namespace

std::vector<SettingRow> settingRows(const StringTable& strings, const ParGen& record)
{
    // The gateway's label is its check box's caption, Alt mark and all.
    const auto label = [&](Text entry) { return trim(withoutAccelerator(strings.text(entry))); };
    // The rows the window shows for the record's type with every group open.
    const ParGenLayout layout = moveGroupBoxs(record.bacnetType(), ParGenExpanded{});
    std::vector<SettingRow> rows;
    for (std::size_t i = 0; i < kParGenRowCount; ++i) {
        const auto which = static_cast<ParGenRow>(i);
        if (!layout.shown(which)) continue;
        const ParGenRowSpec& row = kParGenRows[i];
        std::string name = label(row.label);
        // The type and the CAN bit rate are named by their groups, as the window shows them.
        if (which == ParGenRow::Type) name = label(Text::BacnetTypeGroup);
        if (which == ParGenRow::CanBaud) name = label(Text::CanGroup) + " " + name;
        rows.push_back({std::move(name), value(record, row, strings)});
    }
    return rows;
}

} // namespace tessera
