#include "core/settings/par_gen_layout.h"

#include "core/language/text_entries.h"
#include "core/settings/par_gen.h"

namespace tessera {
namespace {

std::size_t at(ParGenGroup group)
{
    return static_cast<std::size_t>(group);
}

int bottom(const ParGenGroupLayout& group)
{
    return group.top + group.height;
}

// Shows a group under the one above it; a collapsed group keeps 26.
ParGenGroupLayout place(int top, bool expanded, int expandedHeight)
{
    return {true, top, expanded ? expandedHeight : kParGenCollapsedHeight, expanded};
}

template <typename Flags> auto& flagOf(Flags& flags, ParGenGroup group)
{
    switch (group) {
    case ParGenGroup::BacnetType:
        return flags.bacnetType;
    case ParGenGroup::Bacnet:
        return flags.bacnet;
    case ParGenGroup::BacnetSerial:
        return flags.bacnetSerial;
    case ParGenGroup::Can:
        break;
    }
    return flags.can;
}

} // namespace

bool& ParGenExpanded::operator[](ParGenGroup group)
{
    return flagOf(*this, group);
}

bool ParGenExpanded::operator[](ParGenGroup group) const
{
    return flagOf(*this, group);
}

ParGenLayout moveGroupBoxs(int bacnetType, const ParGenExpanded& expanded)
{
    ParGenLayout layout;
    auto& type = layout.groups[at(ParGenGroup::BacnetType)];
    auto& bacnet = layout.groups[at(ParGenGroup::Bacnet)];
    auto& serial = layout.groups[at(ParGenGroup::BacnetSerial)];
    auto& can = layout.groups[at(ParGenGroup::Can)];

    type = place(kParGenFirstGroupTop, expanded.bacnetType, kParGenTypeGroupHeight);
    const bool msTp = bacnetType != kBacnetIp;
    if (!msTp) {
        serial = {false, 0, expanded.bacnetSerial ? kParGenSerialGroupHeight : kParGenCollapsedHeight,
                  expanded.bacnetSerial};
        bacnet = place(bottom(type) + kParGenGroupGap, expanded.bacnet, kParGenBacnetGroupHeight);
        layout.bacnetGroupCaption = Text::BacnetGroup;
    } else {
        serial = place(bottom(type) + kParGenGroupGap, expanded.bacnetSerial, kParGenSerialGroupHeight);
        bacnet = place(bottom(serial) + kParGenGroupGap, expanded.bacnet, kParGenBacnetGroupMsTpHeight);
        layout.bacnetGroupCaption = Text::EthernetUpdateGroup;
    }
    can = place(bottom(bacnet) + kParGenGroupGap, expanded.can, kParGenCanGroupHeight);
    layout.buttonsTop = bottom(can) + kParGenButtonsGap;
    layout.clientHeight = bottom(can) + kParGenClientBottomGap;

    for (std::size_t i = 0; i < kParGenRowCount; ++i) {
        const auto row = static_cast<ParGenRow>(i);
        const ParGenGroupLayout& group = layout.group(parGenRow(row).group);
        layout.rows[i] = group.visible && group.expanded;
    }
    // The BACnet group ends below the gateway row in MS/TP mode.
    for (ParGenRow row : {ParGenRow::Port, ParGenRow::IpDeviceName, ParGenRow::IpDeviceInstance}) {
        layout.rows[static_cast<std::size_t>(row)] = layout.rows[static_cast<std::size_t>(row)] && !msTp;
    }
    return layout;
}

std::optional<AddressEdit> nextAddressEdit(AddressEdit edit)
{
    if (edit == AddressEdit::Gat4) return std::nullopt;
    return static_cast<AddressEdit>(static_cast<int>(edit) + 1);
}

} // namespace tessera
