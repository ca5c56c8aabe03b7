#include "core/settings/par_gen_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace tessera {
namespace {

ParGen msTp()
{
    ParGen record;
    record.setStored(ParGenField::BacnetMasterType, std::to_string(kBacnetMsTp));
    return record;
}

struct CheckCase {
    const char* shows;
    std::function<void(ParGen&)> edit;
    std::vector<int> failures;
};

// The entry of each failure; every failure of this check is one entry.
std::vector<int> entries(const std::vector<CheckFailure>& failures)
{
    std::vector<int> result;
    for (const CheckFailure& failure : failures) {
        EXPECT_EQ(failure.row, 0);
        EXPECT_EQ(failure.message.parts.size(), 1u);
        result.push_back(static_cast<int>(std::get<Text>(failure.message.parts.front())));
    }
    return result;
}

void expectFailures(const ParGen& start, const std::vector<CheckCase>& cases)
{
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.shows);
        ParGen record = start;
        c.edit(record);
        const std::vector<CheckFailure> failures = parGenCheckFailures(record);
        EXPECT_EQ(entries(failures), c.failures);
        if (c.failures.empty()) {
            EXPECT_EQ(controlloDati(record), std::nullopt);
        } else {
            EXPECT_EQ(controlloDati(record), failures.front());
        }
    }
}

TEST(ParGenCheck, BacnetIp)
{
    // clang-format off
    expectFailures(ParGen{}, {
        {"the defaults pass", [](ParGen&) {}, {}},
        {"port 10000 is reserved", [](ParGen& r) { r.setStored(ParGenField::Port, "10000"); }, {437}},
        {"port 65535", [](ParGen& r) { r.setStored(ParGenField::Port, "65535"); }, {}},
        {"port 0", [](ParGen& r) { r.setStored(ParGenField::Port, "0"); }, {}},
        {"port 65536", [](ParGen& r) { r.setStored(ParGenField::Port, "65536"); }, {437}},
        {"port -1", [](ParGen& r) { r.setStored(ParGenField::Port, "-1"); }, {437}},
        {"port empty", [](ParGen& r) { r.setStored(ParGenField::Port, ""); }, {437}},
        {"instance 4194303", [](ParGen& r) { r.setStored(ParGenField::DevInstance, "4194303"); }, {}},
        {"instance 0x3FFFFF", [](ParGen& r) { r.setStored(ParGenField::DevInstance, "0x3FFFFF"); }, {}},
        {"instance 4194304", [](ParGen& r) { r.setStored(ParGenField::DevInstance, "4194304"); }, {438}},
        {"the MS/TP instance is not checked", [](ParGen& r) { r.setStored(ParGenField::SerDevInstance, "4194304"); }, {}},
        {"MS/TP values are not checked", [](ParGen& r) { r.setStored(ParGenField::SerMacAddress, "128"); }, {}},
        {"octet 300", [](ParGen& r) { r.setStored(ParGenField::Ip1, "300"); }, {425}},
        {"octet 256 in the third place", [](ParGen& r) { r.setStored(ParGenField::Ip3, "256"); }, {427}},
        {"octet 0x1F", [](ParGen& r) { r.setStored(ParGenField::Ip4, "0x1F"); }, {}},
        {"octet with a leading blank", [](ParGen& r) { r.setStored(ParGenField::Ip4, " 5"); }, {}},
        {"octet with a trailing blank", [](ParGen& r) { r.setStored(ParGenField::Ip4, "5 "); }, {428}},
        {"octet 1.5", [](ParGen& r) { r.setStored(ParGenField::Ip2, "1.5"); }, {426}},
        {"octet empty", [](ParGen& r) { r.setStored(ParGenField::Ip1, ""); }, {425}},
        {"mask 256", [](ParGen& r) { r.setStored(ParGenField::Sm4, "256"); }, {432}},
        {"gateway off: anything goes", [](ParGen& r) { r.setOctets(ParGenField::Gat1, {"abc", "", "-1", "999"}); }, {}},
        {"gateway on: each octet checked",
         [](ParGen& r) {
             r.setStored(ParGenField::EnGat, "1");
             r.setOctets(ParGenField::Gat1, {"abc", "", "255", "999"});
         },
         {433, 434, 436}},
        {"device names are free text",
         [](ParGen& r) {
             r.setStored(ParGenField::IpDeviceName, "");
             r.setStored(ParGenField::SerDeviceName, std::string(40, 'x'));
         },
         {}},
        {"every check in order",
         [](ParGen& r) {
             r.setOctets(ParGenField::Ip1, {"a", "b", "c", "d"});
             r.setOctets(ParGenField::Sm1, {"a", "b", "c", "d"});
             r.setStored(ParGenField::EnGat, "1");
             r.setOctets(ParGenField::Gat1, {"a", "b", "c", "d"});
             r.setStored(ParGenField::Port, "10000");
             r.setStored(ParGenField::DevInstance, "x");
         },
         {425, 426, 427, 428, 429, 430, 431, 432, 433, 434, 435, 436, 437, 438}},
        {"the first failure is the one shown",
         [](ParGen& r) {
             r.setStored(ParGenField::DevInstance, "4194304");
             r.setStored(ParGenField::Ip4, "300");
         },
         {428, 438}},
    });
    // clang-format on
}

TEST(ParGenCheck, BacnetMsTp)
{
    // clang-format off
    expectFailures(msTp(), {
        {"the defaults pass", [](ParGen&) {}, {}},
        {"instance 4194303", [](ParGen& r) { r.setStored(ParGenField::SerDevInstance, "4194303"); }, {}},
        {"instance 4194304", [](ParGen& r) { r.setStored(ParGenField::SerDevInstance, "4194304"); }, {557}},
        {"the IP instance is not checked", [](ParGen& r) { r.setStored(ParGenField::DevInstance, "4194304"); }, {}},
        {"the Ethernet address the compiler writes is checked too, the port is not",
         [](ParGen& r) {
             r.setStored(ParGenField::Ip1, "300");
             r.setStored(ParGenField::Sm1, "x");
             r.setStored(ParGenField::EnGat, "1");
             r.setStored(ParGenField::Gat1, "abc");
             r.setStored(ParGenField::Port, "10000");
         },
         {425, 429, 433}},
        {"a disabled gateway is not checked",
         [](ParGen& r) { r.setOctets(ParGenField::Gat1, {"abc", "", "-1", "999"}); }, {}},
        {"the Ethernet address comes after the four MS/TP checks",
         [](ParGen& r) {
             r.setStored(ParGenField::Ip4, "256");
             r.setStored(ParGenField::SerMacAddress, "128");
         },
         {439, 428}},
        {"MAC 127", [](ParGen& r) { r.setStored(ParGenField::SerMacAddress, "127"); }, {}},
        {"MAC 128", [](ParGen& r) { r.setStored(ParGenField::SerMacAddress, "128"); }, {439}},
        {"Max Master 0", [](ParGen& r) { r.setStored(ParGenField::SerMaxMaster, "0"); }, {440}},
        {"Max Master 127", [](ParGen& r) { r.setStored(ParGenField::SerMaxMaster, "127"); }, {}},
        {"Max Master 128", [](ParGen& r) { r.setStored(ParGenField::SerMaxMaster, "128"); }, {440}},
        {"Max Info Frames 100", [](ParGen& r) { r.setStored(ParGenField::SerMaxInfoFrames, "100"); }, {}},
        {"Max Info Frames 101", [](ParGen& r) { r.setStored(ParGenField::SerMaxInfoFrames, "101"); }, {441}},
        {"Max Info Frames 0", [](ParGen& r) { r.setStored(ParGenField::SerMaxInfoFrames, "0"); }, {441}},
        {"every check in order",
         [](ParGen& r) {
             r.setStored(ParGenField::SerMacAddress, "");
             r.setStored(ParGenField::SerMaxMaster, "");
             r.setStored(ParGenField::SerMaxInfoFrames, "");
             r.setStored(ParGenField::SerDevInstance, "");
         },
         {439, 440, 441, 557}},
    });
    // clang-format on
}

} // namespace
} // namespace tessera
