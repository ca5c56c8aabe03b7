#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/language/text_entries.h"
#include "core/settings/par_gen_fields.h"

namespace tessera {

// Figures of the communication settings window that do not depend on the state.
inline constexpr int kParGenClientWidth = 312;
inline constexpr int kParGenGroupLeft = 8;
inline constexpr int kParGenGroupWidth = 296;
inline constexpr int kParGenFirstGroupTop = 70;
inline constexpr int kParGenGroupGap = 6;
inline constexpr int kParGenCollapsedHeight = 26;
inline constexpr int kParGenButtonsGap = 13;      // from the last group to OK and Cancel
inline constexpr int kParGenClientBottomGap = 54; // from the last group to the window's bottom
// The collapse and expand buttons share one place in each group's top right corner.
inline constexpr int kParGenToggleLeft = 280;
inline constexpr int kParGenToggleTop = 10;
inline constexpr int kParGenToggleSize = 11;
// Design of the serial group: the bottom of its last row, the MS/TP device instance.
inline constexpr int kParGenSerialLastRowBottom = 268;
inline constexpr int kParGenSerialGroupBottomGap = 15;
// Every edit and list of the groups is this high.
inline constexpr int kParGenRowHeight = 21;

// The four groups, top to bottom as in BACnet/IP mode.
enum class ParGenGroup { BacnetType, Bacnet, BacnetSerial, Can };
inline constexpr std::size_t kParGenGroupCount = 4;

// Expanded heights, set when a group is expanded; the BACnet group is cut
// to 190 in MS/TP mode, below the gateway row.
inline constexpr int kParGenTypeGroupHeight = 57;
inline constexpr int kParGenBacnetGroupHeight = 312;
inline constexpr int kParGenBacnetGroupMsTpHeight = 190;
inline constexpr int kParGenSerialGroupHeight = kParGenSerialLastRowBottom + kParGenSerialGroupBottomGap; // 283
inline constexpr int kParGenCanGroupHeight = 58;

// The expanded flags, one per group. The window keeps them from one
// opening to the next; only its creation expands every group.
struct ParGenExpanded {
    bool bacnetType = true;
    bool bacnet = true;
    bool bacnetSerial = true;
    bool can = true;

    bool& operator[](ParGenGroup group);
    bool operator[](ParGenGroup group) const;
};

// The rows of the four groups, each a label with its control or controls.
enum class ParGenRow {
    Type,
    IpAddress,
    SubnetMask,
    Gateway,
    Port,
    IpDeviceName,
    IpDeviceInstance,
    SerialBaud,
    SerialParity,
    SerialDeviceName,
    MacAddress,
    MaxMaster,
    MaxInfoFrames,
    SerialDeviceInstance,
    CanBaud,
};
inline constexpr std::size_t kParGenRowCount = 15;

// One row of the window: its group, its label (for the gateway, its check
// box's text), its top inside the group, and the value it shows: one field,
// or for an address line the first of four octet edits under the caption.
struct ParGenRowSpec {
    ParGenGroup group;
    Text label;
    int top;
    ParGenField field;
    bool addressLine = false;
    // The gateway's caption is a check box holding this flag.
    std::optional<ParGenField> captionFlag = std::nullopt;
};

namespace par_gen_design {
// The serial group's rows stand at equal distances.
constexpr int serialRowTop(int row)
{
    return 25 + row * 37;
}
} // namespace par_gen_design

// clang-format off
// In the order of ParGenRow.
inline constexpr std::array<ParGenRowSpec, kParGenRowCount> kParGenRows = {{
    {.group = ParGenGroup::BacnetType, .label = Text::BacnetTypeLabel, .top = 24, .field = ParGenField::BacnetMasterType},
    {.group = ParGenGroup::Bacnet, .label = Text::IpAddressLabel, .top = 22, .field = ParGenField::Ip1, .addressLine = true},
    {.group = ParGenGroup::Bacnet, .label = Text::SubnetMaskLabel, .top = 74, .field = ParGenField::Sm1, .addressLine = true},
    {.group = ParGenGroup::Bacnet, .label = Text::GatewayLabel, .top = 126, .field = ParGenField::Gat1, .addressLine = true, .captionFlag = ParGenField::EnGat},
    {.group = ParGenGroup::Bacnet, .label = Text::PortLabel, .top = 184, .field = ParGenField::Port},
    {.group = ParGenGroup::Bacnet, .label = Text::IpDeviceNameLabel, .top = 217, .field = ParGenField::IpDeviceName},
    {.group = ParGenGroup::Bacnet, .label = Text::IpDeviceInstanceLabel, .top = 250, .field = ParGenField::DevInstance},
    {.group = ParGenGroup::BacnetSerial, .label = Text::SerialBaudLabel, .top = par_gen_design::serialRowTop(0), .field = ParGenField::SerBaud},
    {.group = ParGenGroup::BacnetSerial, .label = Text::SerialParityLabel, .top = par_gen_design::serialRowTop(1), .field = ParGenField::SerPar},
    {.group = ParGenGroup::BacnetSerial, .label = Text::SerialDeviceNameLabel, .top = par_gen_design::serialRowTop(2), .field = ParGenField::SerDeviceName},
    {.group = ParGenGroup::BacnetSerial, .label = Text::MacAddressLabel, .top = par_gen_design::serialRowTop(3), .field = ParGenField::SerMacAddress},
    {.group = ParGenGroup::BacnetSerial, .label = Text::MaxMasterLabel, .top = par_gen_design::serialRowTop(4), .field = ParGenField::SerMaxMaster},
    {.group = ParGenGroup::BacnetSerial, .label = Text::MaxInfoFramesLabel, .top = par_gen_design::serialRowTop(5), .field = ParGenField::SerMaxInfoFrames},
    {.group = ParGenGroup::BacnetSerial, .label = Text::SerialDeviceInstanceLabel, .top = par_gen_design::serialRowTop(6), .field = ParGenField::SerDevInstance},
    {.group = ParGenGroup::Can, .label = Text::CanBaudLabel, .top = 24, .field = ParGenField::CanBaudrate},
}};
// clang-format on
static_assert(kParGenRows[static_cast<std::size_t>(ParGenRow::SerialDeviceInstance)].top + kParGenRowHeight ==
              kParGenSerialLastRowBottom);

constexpr const ParGenRowSpec& parGenRow(ParGenRow row)
{
    return kParGenRows[static_cast<std::size_t>(row)];
}

struct ParGenGroupLayout {
    bool visible = false;
    // Inside the window's client area; the group stands at kParGenGroupLeft,
    // kParGenGroupWidth wide. A hidden group's top means nothing.
    int top = 0;
    int height = 0;
    // An expanded group shows its collapse button, a collapsed one its expand button.
    bool expanded = true;
};

// Where everything stands for one BACnet type and one set of expanded flags.
struct ParGenLayout {
    std::array<ParGenGroupLayout, kParGenGroupCount> groups{};
    // String-table entry of the BACnet group's caption: " BACnet " or, in
    // MS/TP mode, " Ethernet Update ".
    Text bacnetGroupCaption = Text::BacnetGroup;
    // Rows shown inside their groups. A collapsed group shows none: only its
    // caption and its expand button remain in the 26-high box.
    std::array<bool, kParGenRowCount> rows{};
    // Top of OK and Cancel.
    int buttonsTop = 0;
    int clientHeight = 0;
    int clientWidth = kParGenClientWidth;

    const ParGenGroupLayout& group(ParGenGroup which) const { return groups[static_cast<std::size_t>(which)]; }
    bool shown(ParGenRow row) const { return rows[static_cast<std::size_t>(row)]; }
};

// The layout for a BACnet type (0 BACnet/IP, any other index
// MS/TP) and the expanded flags. The window recomputes it at creation, at
// every opening, on a change of the type and after a collapse or expand.
ParGenLayout moveGroupBoxs(int bacnetType, const ParGenExpanded& expanded);

// The twelve address edits: the four octets of the IP address, the subnet mask and the gateway.
enum class AddressEdit { Ip1, Ip2, Ip3, Ip4, Sm1, Sm2, Sm3, Sm4, Gat1, Gat2, Gat3, Gat4 };

// The edit the '.' key moves the focus to; nullopt from the last one, where
// the focus stays. The key itself is never typed.
std::optional<AddressEdit> nextAddressEdit(AddressEdit edit);

} // namespace tessera
