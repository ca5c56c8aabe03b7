// Run under tests/support/bacnet_devices/bacnet_devices.js, which plays the devices
// with node-bacnet on 127.0.0.1 and names their ports in TESSERA_TEST_DEVICES.
// Every configured address is sent to 127.0.0.1 with --via.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "cli/udp_socket.h"
#include "cli_run.h"
#include "configuration_writer.h"
#include "core/bacnet_client/bacnet_wire.h"
#include "test_devices.h"
#include "test_folder.h"

namespace tessera::cli {
namespace {

using testing::Attributes;

Attributes read(std::string device, std::string type, std::string instance, std::string property, std::string numBytes)
{
    return {{"Enable", "Y"},        {"IP_Address_Slave_ID", device}, {"Object_Type", type}, {"Instance", instance},
            {"Property", property}, {"NumByte", numBytes},           {"PollTime", "1000"},  {"Position", "0"},
            {"StartBit", "0"}};
}

Attributes routed(Attributes row, std::string network)
{
    row.insert(row.end(), {{"Enable_Destination", "Y"},
                           {"Destination_Network", network},
                           {"Destination_Length", "1"},
                           {"Destination_Address", "7"}});
    return row;
}

Attributes write(std::string device, std::string type, std::string instance, std::string dataType = "Real")
{
    return {{"Enable", "Y"},        {"IP_Address_Slave_ID", device},
            {"Object_Type", type},  {"Data_Type", dataType},
            {"Instance", instance}, {"Property", "Present Value (85)"},
            {"Priority", "8"},      {"NumByte", "4"},
            {"OnChange", "Y"},      {"Position", "100"},
            {"StartBit", "0"}};
}

const std::string kPv = "Present Value (85)";

// The plant device at 192.168.10.50, the silent one at .51, the router at .60.
std::vector<std::string> via()
{
    return {"--via", "192.168.10.50=" + device("plant"), "--via", "192.168.10.51=" + device("silent"),
            "--via", "192.168.10.60=" + device("router")};
}

CliRun verify(const TestFolder& folder, std::vector<std::string> more)
{
    std::vector<std::string> arguments = {"verify", folder.path().string(), "--timeout", "200"};
    for (std::string& argument : via()) arguments.push_back(std::move(argument));
    for (std::string& argument : more) arguments.push_back(std::move(argument));
    return run(arguments);
}

// Each request asked of its device, its answer judged by its row.
TEST(VerifyCommand, AsksEachRequestOfItsDevice)
{
    const TestFolder folder;
    folder.write(
        "BACnet_Master_Access.xml",
        testing::accessXml(
            {read("192.168.10.50", "Analog Input", "1", kPv, "4"),
             read("192.168.10.50", "Analog Input", "42", kPv, "4"),
             read("192.168.10.50", "Analog Input", "2", "600", "4"),
             read("192.168.10.50", "Analog Input", "3", kPv, "2"), read("192.168.10.51", "Analog Input", "1", kPv, "4"),
             routed(read("192.168.10.60", "Analog Input", "1", kPv, "4"), "5"),
             routed(read("192.168.10.60", "Analog Input", "1", kPv, "4"), "9")},
            {write("192.168.10.50", "Analog Value", "10"), write("192.168.10.50", "Binary Value", "3", "Enumerated")}));
    const CliRun checked = verify(folder, {});
    EXPECT_EQ(checked.code, 1) << checked.err;
    EXPECT_EQ(checked.out,
              "read row 1: 192.168.10.50 Analog Input 1: 0 (Real)\n"
              "read row 2: 192.168.10.50 Analog Input 42: no such object: object: unknown-object\n"
              "read row 3: 192.168.10.50 Analog Input 2: the device refuses the request: property: read-access-denied\n"
              "read row 4: 192.168.10.50 Analog Input 3: NByte 2 is too small for the value: Real, 4 bytes\n"
              "read row 5: 192.168.10.51 Analog Input 1: no answer\n"
              "read row 6: 192.168.10.60 Analog Input 1: 0 (Real)\n"
              "read row 7: 192.168.10.60 Analog Input 1: the router cannot reach the destination network: "
              "not-directly-connected\n"
              "write row 1: 192.168.10.50 Analog Value 10: 0 (Real)\n"
              "write row 2: 192.168.10.50 Binary Value 3: Priority 8 is given, but the object has no priority "
              "array: its Present Value is not commandable\n"
              "6 problems found on the network. Nothing was written to the plant.\n");

    const CliRun json = verify(folder, {"--json"});
    EXPECT_EQ(json.code, 1);
    EXPECT_THAT(json.out,
                ::testing::StartsWith(
                    "{\"requests\": [\n  {\"table\": \"bacnet_read\", \"row\": 1, \"request\": \"192.168.10.50 "
                    "Analog Input 1\", \"asked\": true, \"answered\": true, \"value\": \"0 (Real)\", "
                    "\"problems\": []},\n"));
    EXPECT_THAT(json.out, ::testing::HasSubstr("\"row\": 5, \"request\": \"192.168.10.51 Analog Input 1\", \"asked\": "
                                               "true, \"answered\": false, \"problems\": [\"no answer\"]}"));
    EXPECT_THAT(json.out, ::testing::EndsWith("\n], \"problems\": 6, \"written\": 0}\n"));
}

TEST(VerifyCommand, EndsWithZeroWhenEveryRequestIsAsExpected)
{
    const TestFolder folder;
    folder.write("BACnet_Master_Access.xml",
                 testing::accessXml({read("192.168.10.50", "Analog Input", "1", kPv, "4"),
                                     routed(read("192.168.10.60", "Analog Input", "1", kPv, "4"), "5")},
                                    {write("192.168.10.50", "Analog Value", "10")}));
    const CliRun checked = verify(folder, {});
    EXPECT_EQ(checked.code, 0) << checked.out << checked.err;
    EXPECT_THAT(checked.out, ::testing::EndsWith("Every request was answered as expected. Nothing was written to the "
                                                 "plant.\n"));
}

// A device on 127.0.0.1 that records every datagram and answers none.
class RecordingDevice {
public:
    RecordingDevice()
    {
        std::string reason;
        socket_ = SystemUdpSocket::open(0, reason);
        EXPECT_TRUE(socket_) << reason;
        if (socket_) thread_ = std::thread([this] { serve(); });
    }
    ~RecordingDevice() { stop(); }
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

    std::string target() const { return "127.0.0.1:" + std::to_string(socket_ ? socket_->localPort() : 9); }
    // Ends the recording: what it got is then safe to read.
    const std::vector<Bytes>& stop()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return got_;
    }

private:
    void serve()
    {
        std::string reason;
        while (!stop_) {
            if (auto datagram = socket_->receive(std::chrono::milliseconds(20), reason)) {
                got_.push_back(std::move(datagram->bytes));
            }
        }
    }

    std::unique_ptr<SystemUdpSocket> socket_;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::vector<Bytes> got_;
};

// Writes are checked by reading: no WriteProperty (nor any service but
// ReadProperty) leaves, however the write rows are set.
TEST(VerifyCommand, NoWritePropertyLeaves)
{
    const TestFolder folder;
    Attributes timed = write("192.168.10.70", "Analog Output", "1");
    timed.push_back({"OnTimer", "Y"});
    timed.push_back({"PollTime", "100"});
    Attributes routedWrite = routed(write("192.168.10.70", "Binary Output", "2"), "5");
    folder.write("BACnet_Master_Access.xml",
                 testing::accessXml({}, {write("192.168.10.70", "Analog Value", "1"), timed, routedWrite}));
    RecordingDevice recorder;
    const CliRun checked =
        run({"verify", folder.path().string(), "--timeout", "100", "--via", "192.168.10.70=" + recorder.target()});
    EXPECT_EQ(checked.code, 1);
    const std::vector<Bytes>& got = recorder.stop();
    // The first request of each of the two devices (the direct one and the
    // one behind the router), three tries each; the rest is not asked of a
    // silent device.
    ASSERT_EQ(got.size(), 6u);
    for (const Bytes& datagram : got) {
        const auto npdu = decodeDatagram(datagram);
        const auto* content = std::get_if<std::optional<NpduContent>>(&npdu);
        ASSERT_TRUE(content && *content);
        const auto apdu = (*content)->apdu;
        ASSERT_GE(apdu.size(), 4u);
        EXPECT_EQ(apdu[0], 0x00); // a confirmed request, unsegmented
        EXPECT_EQ(apdu[3], bacnet::kServiceReadProperty);
    }
}

TEST(VerifyCommand, RefusesWrongArgumentsAndFolders)
{
    const TestFolder folder;
    struct Case {
        std::vector<std::string> arguments;
        int code;
    };
    const std::string dir = folder.path().string();
    const Case cases[] = {
        {{"verify"}, 64},
        {{"verify", dir, "--timeout", "0"}, 64},
        {{"verify", dir, "--timeout"}, 64},
        {{"verify", dir, "--via", "192.168.10.50"}, 64},
        {{"verify", dir, "--via", "5=127.0.0.1", "--via", "5=127.0.0.1:47809"}, 64},
        {{"verify", dir, dir}, 64},
        {{"verify", dir, "--write"}, 64},
        {{"verify", (folder.path() / "missing").string()}, 66},
        {{"verify", dir}, 0}, // nothing to ask
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.arguments).code, c.code) << c.arguments.back();
    folder.write("BACnet_Master_Access.xml", "<BACnet_Master_Access><BACnet_Read>");
    const CliRun unreadable = run({"verify", dir});
    EXPECT_EQ(unreadable.code, 2);
    EXPECT_THAT(unreadable.err, ::testing::StartsWith("tessera-cli verify: cannot read "));
}

} // namespace
} // namespace tessera::cli
