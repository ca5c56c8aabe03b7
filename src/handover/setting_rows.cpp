#include "handover/setting_rows.h"

#include <array>

#include "common/text.h"
#include "language/string_table.h"
#include "settings/par_gen_fields.h"

namespace tessera {
namespace {

std::string joinedOctets(const std::array<std::string, 4>& octets)
{
    return octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3];
}

template <std::size_t N> std::string listItem(const std::array<std::string_view, N>& items, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N ? std::string(items[static_cast<std::size_t>(index)])
                                                             : std::to_string(index);
}

} // namespace

std::vector<SettingRow> settingRows(const StringTable& strings, const ParGen& record)
{
    const auto label = [&](Text entry) { return trim(strings.text(entry)); };
    std::vector<SettingRow> rows;
    // The type and the CAN bit rate are named by their groups, as the window shows them.
    rows.push_back({label(Text::BacnetTypeGroup), listItem(kBacnetTypeItems, record.bacnetMasterType)});
    rows.push_back({label(Text::IpAddressLabel), joinedOctets(record.bacnetMasterIp)});
    rows.push_back({label(Text::SubnetMaskLabel), joinedOctets(record.bacnetMasterSm)});
    rows.push_back({label(Text::GatewayLabel), record.bacnetMasterEnGat ? joinedOctets(record.bacnetMasterGat)
                                                                        : strings.text(Text::ReportGateway)});
    if (!record.isMsTp()) {
        rows.push_back({label(Text::PortLabel), record.bacnetMasterPort});
        rows.push_back({label(Text::IpDeviceNameLabel), record.bacnetMasterIpDeviceName});
        rows.push_back({label(Text::IpDeviceInstanceLabel), record.bacnetMasterDevInstance});
    } else {
        rows.push_back({label(Text::SerialBaudLabel), listItem(kSerialBaudItems, record.bacnetMasterSerBaud)});
        rows.push_back({label(Text::SerialParityLabel), listItem(kParityItems, record.bacnetMasterSerPar)});
        rows.push_back({label(Text::SerialDeviceNameLabel), record.bacnetMasterSerDeviceName});
        rows.push_back({label(Text::MacAddressLabel), record.bacnetMasterSerMacAddress});
        rows.push_back({label(Text::MaxMasterLabel), record.bacnetMasterSerMaxMaster});
        rows.push_back({label(Text::MaxInfoFramesLabel), record.bacnetMasterSerMaxInfoFrames});
        rows.push_back({label(Text::IpDeviceInstanceLabel), record.bacnetMasterSerDevInstance});
    }
    rows.push_back(
        {label(Text::CanGroup) + " " + label(Text::CanBaudLabel), listItem(kCanBaudItems, record.canBaudrate)});
    return rows;
}

} // namespace tessera
