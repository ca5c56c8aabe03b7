#include "core/settings/par_gen_layout.h"

#include <gtest/gtest.h>

#include "core/language/string_table.h"
#include "core/settings/par_gen.h"

namespace tessera {
namespace {

constexpr bool kHidden = false;

struct GroupFigures {
    bool visible;
    int top;
    int height;
};

struct LayoutCase {
    const char* shows;
    int type;
    ParGenExpanded expanded;
    GroupFigures bacnetType, bacnet, serial, can;
    int caption;
    int buttonsTop;
    int clientHeight;
};

void expectGroup(const ParGenLayout& layout, ParGenGroup group, const GroupFigures& figures)
{
    const ParGenGroupLayout& actual = layout.group(group);
    EXPECT_EQ(actual.visible, figures.visible);
    if (!figures.visible) return;
    EXPECT_EQ(actual.top, figures.top);
    EXPECT_EQ(actual.height, figures.height);
}

TEST(ParGenLayout, GroupsStackWithTheirHeights)
{
    const ParGenExpanded all;
    // clang-format off
    const LayoutCase cases[] = {
        {"all expanded, BACnet/IP", kBacnetIp, all,
         {true, 70, 57}, {true, 133, 312}, {kHidden, 0, 0}, {true, 451, 58}, 406, 522, 563},
        {"all expanded, MS/TP", kBacnetMsTp, all,
         {true, 70, 57}, {true, 422, 190}, {true, 133, 283}, {true, 618, 58}, 444, 689, 730},
        {"type group collapsed, BACnet/IP: the rest moves up by 31", kBacnetIp, {false, true, true, true},
         {true, 70, 26}, {true, 102, 312}, {kHidden, 0, 0}, {true, 420, 58}, 406, 491, 532},
        {"BACnet group collapsed, MS/TP", kBacnetMsTp, {true, false, true, true},
         {true, 70, 57}, {true, 422, 26}, {true, 133, 283}, {true, 454, 58}, 444, 525, 566},
        {"BACnet group collapsed, BACnet/IP", kBacnetIp, {true, false, true, true},
         {true, 70, 57}, {true, 133, 26}, {kHidden, 0, 0}, {true, 165, 58}, 406, 236, 277},
        {"serial group collapsed, MS/TP", kBacnetMsTp, {true, true, false, true},
         {true, 70, 57}, {true, 165, 190}, {true, 133, 26}, {true, 361, 58}, 444, 432, 473},
        {"serial group collapsed, BACnet/IP: nothing moves", kBacnetIp, {true, true, false, true},
         {true, 70, 57}, {true, 133, 312}, {kHidden, 0, 0}, {true, 451, 58}, 406, 522, 563},
        {"CAN group collapsed", kBacnetIp, {true, true, true, false},
         {true, 70, 57}, {true, 133, 312}, {kHidden, 0, 0}, {true, 451, 26}, 406, 490, 531},
        {"all collapsed, BACnet/IP", kBacnetIp, {false, false, false, false},
         {true, 70, 26}, {true, 102, 26}, {kHidden, 0, 0}, {true, 134, 26}, 406, 173, 214},
        {"all collapsed, MS/TP", kBacnetMsTp, {false, false, false, false},
         {true, 70, 26}, {true, 134, 26}, {true, 102, 26}, {true, 166, 26}, 444, 205, 246},
    };
    // clang-format on
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.shows);
        const ParGenLayout layout = moveGroupBoxs(c.type, c.expanded);
        expectGroup(layout, ParGenGroup::BacnetType, c.bacnetType);
        expectGroup(layout, ParGenGroup::Bacnet, c.bacnet);
        expectGroup(layout, ParGenGroup::BacnetSerial, c.serial);
        expectGroup(layout, ParGenGroup::Can, c.can);
        EXPECT_EQ(static_cast<int>(layout.bacnetGroupCaption), c.caption);
        EXPECT_EQ(layout.buttonsTop, c.buttonsTop);
        EXPECT_EQ(layout.clientHeight, c.clientHeight);
        EXPECT_EQ(layout.clientWidth, 312);
    }
}

std::vector<ParGenRow> shownRows(const ParGenLayout& layout)
{
    std::vector<ParGenRow> rows;
    for (std::size_t i = 0; i < kParGenRowCount; ++i) {
        if (layout.shown(static_cast<ParGenRow>(i))) rows.push_back(static_cast<ParGenRow>(i));
    }
    return rows;
}

using R = ParGenRow;

TEST(ParGenLayout, RowsFollowTheTypeAndTheCollapsedGroups)
{
    const ParGenExpanded all;
    EXPECT_EQ(shownRows(moveGroupBoxs(kBacnetIp, all)),
              (std::vector<R>{R::Type, R::IpAddress, R::SubnetMask, R::Gateway, R::Port, R::IpDeviceName,
                              R::IpDeviceInstance, R::CanBaud}));
    // In MS/TP mode the BACnet group keeps only the Ethernet address for the update.
    EXPECT_EQ(shownRows(moveGroupBoxs(kBacnetMsTp, all)),
              (std::vector<R>{R::Type, R::IpAddress, R::SubnetMask, R::Gateway, R::SerialBaud, R::SerialParity,
                              R::SerialDeviceName, R::MacAddress, R::MaxMaster, R::MaxInfoFrames,
                              R::SerialDeviceInstance, R::CanBaud}));
    EXPECT_EQ(shownRows(moveGroupBoxs(kBacnetMsTp, {false, false, true, false})),
              (std::vector<R>{R::SerialBaud, R::SerialParity, R::SerialDeviceName, R::MacAddress, R::MaxMaster,
                              R::MaxInfoFrames, R::SerialDeviceInstance}));
}

TEST(ParGenLayout, TheBacnetGroupsCaptionFollowsTheType)
{
    const StringTable texts;
    EXPECT_EQ(texts.text(moveGroupBoxs(kBacnetIp, {}).bacnetGroupCaption), " BACnet ");
    EXPECT_EQ(texts.text(moveGroupBoxs(kBacnetMsTp, {}).bacnetGroupCaption), " Ethernet Update ");
}

TEST(ParGenLayout, ACollapsedBacnetGroupStaysCollapsedAcrossATypeSwitch)
{
    // The window's sequence: collapse in MS/TP, switch to BACnet/IP, expand.
    ParGenExpanded expanded;
    expanded[ParGenGroup::Bacnet] = false;
    ParGenLayout layout = moveGroupBoxs(kBacnetMsTp, expanded);
    EXPECT_EQ(layout.group(ParGenGroup::Bacnet).height, 26);
    EXPECT_FALSE(layout.group(ParGenGroup::Bacnet).expanded);

    layout = moveGroupBoxs(kBacnetIp, expanded);
    EXPECT_EQ(layout.group(ParGenGroup::Bacnet).height, 26);
    EXPECT_FALSE(layout.shown(R::IpAddress));
    EXPECT_FALSE(layout.shown(R::Port));

    expanded[ParGenGroup::Bacnet] = true;
    layout = moveGroupBoxs(kBacnetIp, expanded);
    EXPECT_EQ(layout.group(ParGenGroup::Bacnet).height, 312);
    for (R row : {R::IpAddress, R::SubnetMask, R::Gateway, R::Port, R::IpDeviceName, R::IpDeviceInstance}) {
        EXPECT_TRUE(layout.shown(row)) << static_cast<int>(row);
    }
}

TEST(ParGenLayout, EachFlagBelongsToItsGroup)
{
    for (std::size_t i = 0; i < kParGenGroupCount; ++i) {
        const auto group = static_cast<ParGenGroup>(i);
        ParGenExpanded expanded;
        expanded[group] = false;
        const ParGenLayout layout = moveGroupBoxs(kBacnetMsTp, expanded);
        for (std::size_t j = 0; j < kParGenGroupCount; ++j) {
            EXPECT_EQ(layout.groups[j].expanded, i != j) << i << " " << j;
        }
    }
}

TEST(ParGenLayout, TheDotKeyWalksTheTwelveAddressEdits)
{
    using E = AddressEdit;
    const std::pair<E, std::optional<E>> chain[] = {
        {E::Ip1, E::Ip2},   {E::Ip2, E::Ip3},   {E::Ip3, E::Ip4},   {E::Ip4, E::Sm1},
        {E::Sm1, E::Sm2},   {E::Sm2, E::Sm3},   {E::Sm3, E::Sm4},   {E::Sm4, E::Gat1},
        {E::Gat1, E::Gat2}, {E::Gat2, E::Gat3}, {E::Gat3, E::Gat4}, {E::Gat4, std::nullopt},
    };
    for (const auto& [from, to] : chain) EXPECT_EQ(nextAddressEdit(from), to) << static_cast<int>(from);
}

} // namespace
} // namespace tessera
