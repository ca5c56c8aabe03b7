#pragma once

#include <string>
#include <vector>

#include "core/settings/par_gen.h"

namespace tessera {

class StringTable;

// A communication setting for a reader: its label as the settings window
// shows it, the value as stored (a list's item by its text).
struct SettingRow {
    std::string label;
    std::string value;
};

// The settings that apply to the configuration's BACnet type, in the
// window's order: the report's table and the workbook's settings sheet.
std::vector<SettingRow> settingRows(const StringTable& strings, const ParGen& record);

} // namespace tessera
