#include "settings/par_gen_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace tessera {
namespace {

ParGen msTp()
{
    ParGen record;
    record.bacnetMasterType = kBacnetMsTp;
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
        {"port 10000 is reserved", [](ParGen& r) { r.bacnetMasterPort = "10000"; }, {437}},
        {"port 65535", [](ParGen& r) { r.bacnetMasterPort = "65535"; }, {}},
        {"port 0", [](ParGen& r) { r.bacnetMasterPort = "0"; }, {}},
        {"port 65536", [](ParGen& r) { r.bacnetMasterPort = "65536"; }, {437}},
        {"port -1", [](ParGen& r) { r.bacnetMasterPort = "-1"; }, {437}},
        {"port empty", [](ParGen& r) { r.bacnetMasterPort = ""; }, {437}},
        {"instance 4194303", [](ParGen& r) { r.bacnetMasterDevInstance = "4194303"; }, {}},
        {"instance 0x3FFFFF", [](ParGen& r) { r.bacnetMasterDevInstance = "0x3FFFFF"; }, {}},
        {"instance 4194304", [](ParGen& r) { r.bacnetMasterDevInstance = "4194304"; }, {438}},
        {"the MS/TP instance is not checked", [](ParGen& r) { r.bacnetMasterSerDevInstance = "4194304"; }, {}},
        {"MS/TP values are not checked", [](ParGen& r) { r.bacnetMasterSerMacAddress = "128"; }, {}},
        {"octet 300", [](ParGen& r) { r.bacnetMasterIp[0] = "300"; }, {425}},
        {"octet 256 in the third place", [](ParGen& r) { r.bacnetMasterIp[2] = "256"; }, {427}},
        {"octet 0x1F", [](ParGen& r) { r.bacnetMasterIp[3] = "0x1F"; }, {}},
        {"octet with a leading blank", [](ParGen& r) { r.bacnetMasterIp[3] = " 5"; }, {}},
        {"octet with a trailing blank", [](ParGen& r) { r.bacnetMasterIp[3] = "5 "; }, {428}},
        {"octet 1.5", [](ParGen& r) { r.bacnetMasterIp[1] = "1.5"; }, {426}},
        {"octet empty", [](ParGen& r) { r.bacnetMasterIp[0] = ""; }, {425}},
        {"mask 256", [](ParGen& r) { r.bacnetMasterSm[3] = "256"; }, {432}},
        {"gateway off: anything goes", [](ParGen& r) { r.bacnetMasterGat = {"abc", "", "-1", "999"}; }, {}},
        {"gateway on: each octet checked",
         [](ParGen& r) {
             r.bacnetMasterEnGat = true;
             r.bacnetMasterGat = {"abc", "", "255", "999"};
         },
         {433, 434, 436}},
        {"device names are free text",
         [](ParGen& r) {
             r.bacnetMasterIpDeviceName = "";
             r.bacnetMasterSerDeviceName = std::string(40, 'x');
         },
         {}},
        {"every check in order",
         [](ParGen& r) {
             r.bacnetMasterIp = {"a", "b", "c", "d"};
             r.bacnetMasterSm = {"a", "b", "c", "d"};
             r.bacnetMasterEnGat = true;
             r.bacnetMasterGat = {"a", "b", "c", "d"};
             r.bacnetMasterPort = "10000";
             r.bacnetMasterDevInstance = "x";
         },
         {425, 426, 427, 428, 429, 430, 431, 432, 433, 434, 435, 436, 437, 438}},
        {"the first failure is the one shown",
         [](ParGen& r) {
             r.bacnetMasterDevInstance = "4194304";
             r.bacnetMasterIp[3] = "300";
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
        {"instance 4194303", [](ParGen& r) { r.bacnetMasterSerDevInstance = "4194303"; }, {}},
        {"instance 4194304", [](ParGen& r) { r.bacnetMasterSerDevInstance = "4194304"; }, {557}},
        {"the IP instance is not checked", [](ParGen& r) { r.bacnetMasterDevInstance = "4194304"; }, {}},
        {"the Ethernet address the compiler writes is checked too, the port is not",
         [](ParGen& r) {
             r.bacnetMasterIp[0] = "300";
             r.bacnetMasterSm[0] = "x";
             r.bacnetMasterEnGat = true;
             r.bacnetMasterGat[0] = "abc";
             r.bacnetMasterPort = "10000";
         },
         {425, 429, 433}},
        {"a disabled gateway is not checked",
         [](ParGen& r) { r.bacnetMasterGat = {"abc", "", "-1", "999"}; }, {}},
        {"the Ethernet address comes after the four MS/TP checks",
         [](ParGen& r) {
             r.bacnetMasterIp[3] = "256";
             r.bacnetMasterSerMacAddress = "128";
         },
         {439, 428}},
        {"MAC 127", [](ParGen& r) { r.bacnetMasterSerMacAddress = "127"; }, {}},
        {"MAC 128", [](ParGen& r) { r.bacnetMasterSerMacAddress = "128"; }, {439}},
        {"Max Master 0", [](ParGen& r) { r.bacnetMasterSerMaxMaster = "0"; }, {440}},
        {"Max Master 127", [](ParGen& r) { r.bacnetMasterSerMaxMaster = "127"; }, {}},
        {"Max Master 128", [](ParGen& r) { r.bacnetMasterSerMaxMaster = "128"; }, {440}},
        {"Max Info Frames 100", [](ParGen& r) { r.bacnetMasterSerMaxInfoFrames = "100"; }, {}},
        {"Max Info Frames 101", [](ParGen& r) { r.bacnetMasterSerMaxInfoFrames = "101"; }, {441}},
        {"Max Info Frames 0", [](ParGen& r) { r.bacnetMasterSerMaxInfoFrames = "0"; }, {441}},
        {"every check in order",
         [](ParGen& r) {
             r.bacnetMasterSerMacAddress = "";
             r.bacnetMasterSerMaxMaster = "";
             r.bacnetMasterSerMaxInfoFrames = "";
             r.bacnetMasterSerDevInstance = "";
         },
         {439, 440, 441, 557}},
    });
    // clang-format on
}

} // namespace
} // namespace tessera
