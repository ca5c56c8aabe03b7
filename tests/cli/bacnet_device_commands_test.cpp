// Run under tests/support/bacnet_devices/bacnet_devices.js, which plays the devices
// with node-bacnet on 127.0.0.1 and names their ports in TESSERA_TEST_DEVICES.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "cli/bacnet_client_loop.h"
#include "cli/udp_socket.h"
#include "core/bacnet_client/bacnet_targets.h"
#include "core/ede/ede_file.h"
#include "core/bacnet/request_columns.h"
#include "core/bacnet/request_file.h"
#include "hex_bytes.h"
#include "test_folder.h"

namespace tessera::cli {
namespace {

// "127.0.0.1:PORT" of a test device: plant, small (no segmentation, no
// ReadPropertyMultiple, an error for every description) or silent.
std::string device(const std::string& name)
{
    const char* list = std::getenv("TESSERA_TEST_DEVICES");
    if (!list) {
        ADD_FAILURE()
            << "TESSERA_TEST_DEVICES is not set: run this test under tests/support/bacnet_devices/bacnet_devices.js";
        return "127.0.0.1:9";
    }
    const std::string devices = list;
    const std::size_t at = devices.find(name + "=");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no device " << name << " in " << devices;
        return "127.0.0.1:9";
    }
    const std::size_t start = at + name.size() + 1;
    return devices.substr(start, devices.find(';', start) - start);
}

UdpEndpoint endpoint(const std::string& name)
{
    return std::get<UdpEndpoint>(parseEndpoint(device(name), kBacnetPort));
}

std::string port(const std::string& name)
{
    return std::to_string(endpoint(name).port);
}

TEST(DiscoverCommand, ListsEveryDeviceThatAnswers)
{
    const CliRun found = run({"discover", "--port", "0", "--target", device("plant"), "--target", device("small"),
                              "--target", device("silent"), "--timeout", "1500"});
    EXPECT_EQ(found.code, 0) << found.err;
    EXPECT_EQ(found.out, "1050 127.0.0.1:" + port("plant") + " vendor=260 max-apdu=1476 segmentation=both\n" +
                             "2001 127.0.0.1:" + port("small") + " vendor=7 max-apdu=480 segmentation=none\n");
    const CliRun json = run({"discover", "--json", "--target", device("small"), "--port", "0"});
    EXPECT_EQ(json.code, 0) << json.err;
    EXPECT_EQ(json.out, "{\"devices\": [\n  {\"instance\": 2001, \"address\": \"127.0.0.1\", \"port\": " +
                            port("small") + ", \"vendor_id\": 7, \"max_apdu\": 480, \"segmentation\": \"none\"}\n]}\n");
    const CliRun none = run({"discover", "--port", "0", "--target", device("silent"), "--timeout", "300", "--json"});
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.out, "{\"devices\": []}\n");
    EXPECT_EQ(none.err, "No device answered.\n");
}

// A BACnet router on 127.0.0.1 that answers every Who-Is with the I-Am of
// device 1, which sits behind it on network 5.
class RoutedDevice {
public:
    RoutedDevice()
    {
        std::string reason;
        socket_ = SystemUdpSocket::open(0, reason);
        EXPECT_TRUE(socket_) << reason;
        if (socket_) thread_ = std::thread([this] { serve(); });
    }
    ~RoutedDevice()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    RoutedDevice(const RoutedDevice&) = delete;
    RoutedDevice& operator=(const RoutedDevice&) = delete;

    std::string target() const { return "127.0.0.1:" + std::to_string(socket_ ? socket_->localPort() : 9); }

private:
    void serve()
    {
        const std::vector<std::uint8_t> iAm =
            hexBytes("81 0A 00 18 01 08 00 05 01 21 10 00 C4 02 00 00 01 22 04 00 91 03 21 63");
        std::string reason;
        while (!stop_) {
            if (const auto whoIs = socket_->receive(std::chrono::milliseconds(20), reason)) {
                socket_->send(whoIs->from, iAm, reason);
            }
        }
    }

    std::unique_ptr<SystemUdpSocket> socket_;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
};

// It warned that a routed device answered, then said that none had.
TEST(DiscoverCommand, ADeviceBehindARouterIsNotReportedAsNoAnswer)
{
    const RoutedDevice router;
    const CliRun routed = run({"discover", "--port", "0", "--target", router.target(), "--timeout", "500"});
    EXPECT_EQ(routed.code, 1);
    EXPECT_EQ(routed.out, "");
    EXPECT_EQ(routed.err, "warning: 1 device(s) behind a BACnet router answered and are not listed: read their EDE "
                          "file\nNo device listed.\n");
}

TEST(DiscoverCommand, RefusesWrongArguments)
{
    const std::vector<std::vector<std::string>> wrong = {
        {"discover", "--port", "65536"},
        {"discover", "--port"},
        {"discover", "--timeout", "0"},
        {"discover", "--timeout", "12x"},
        {"discover", "--target", "host"},
        {"discover", "--target", "127.0.0.1:0"},
        {"discover", "--port", "0", "--port", "0"},
        {"discover", "extra"},
        {"read-objects", device("plant")},
        {"read-objects", device("plant"), "1050"},
        {"read-objects", device("plant"), "4194303", "--ede", "x.csv"},
        {"read-objects", "127.0.0.1-5", "1050", "--ede", "x.csv"},
        {"read-objects", device("plant"), "1050", "--ede"},
    };
    for (const auto& arguments : wrong) {
        const CliRun refused = run(arguments);
        EXPECT_EQ(refused.code, 64) << arguments.back();
        EXPECT_NE(refused.err.find("usage: tessera-cli "), std::string::npos) << refused.err;
    }
}

struct ExpectedObject {
    int type;
    int instance;
    std::string name;
    std::string description;
    std::string units;
    bool commandable;
};

void expectObjects(const std::vector<EdeObject>& objects, const std::vector<ExpectedObject>& expected)
{
    ASSERT_EQ(objects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(objects[i].objectType, expected[i].type);
        EXPECT_EQ(objects[i].objectInstance, expected[i].instance);
        EXPECT_EQ(objects[i].objectName, expected[i].name);
        EXPECT_EQ(objects[i].description, expected[i].description);
        EXPECT_EQ(objects[i].kept(EdeKept::UnitCode), expected[i].units);
        EXPECT_EQ(objects[i].commandable, expected[i].commandable);
    }
}

// The whole object list of a device that serves ReadPropertyMultiple but
// aborts answers longer than 300 octets, so the batches must shrink; a
// schedule and the device itself are left out.
TEST(ReadObjectsCommand, WritesTheDevicesObjectsAsItsEdeFile)
{
    TestFolder folder;
    const auto file = folder.path() / "plant.csv";
    const CliRun read = run({"read-objects", device("plant"), "1050", "--ede", file.string(), "--port", "0"});
    ASSERT_EQ(read.code, 0) << read.err;
    EXPECT_EQ(read.out, "read 11 objects of the types the converter serves (14 listed) from device 1050 into " +
                            file.string() + "\n");
    // The device lists AV 99 but answers it as unknown: a request for it would fail every poll.
    EXPECT_EQ(read.err, "warning: AV 99: the device lists it but answers it as an unknown object; left out\n");
    const EdeFileContents ede = loadEdeFile(file);
    ASSERT_FALSE(ede.problem);
    expectObjects(ede.objects, {
                                   {0, 1, "Flow temperature", "Boiler flow temperature", "62", false},
                                   {0, 2, "Return temperature", "Boiler return temperature", "62", false},
                                   {0, 3,
                                    "Au\xC3\x9F"
                                    "entemperatur",
                                    "Outside; north wall", "62", false},
                                   {1, 1, "Pump speed", "", "98", true},
                                   {2, 10, "Flow set point", "Set point of the flow", "62", true},
                                   {3, 1, "Burner running", "Burner", "", false},
                                   {4, 2, "Pump command", "Circulation pump", "", true},
                                   {5, 3, "Summer mode", "Set by the operator", "", false},
                                   {19, 4, "Boiler stage", "Stage 1 to 3", "", true},
                                   {23, 1, "Burner starts", "", "95", false},
                                   {46, 5, "Energy meter", "Heat delivered", "19", true},
                               });
    EXPECT_EQ(ede.objects[0].deviceObjInstance, 1050);

    // By ReadPropertyMultiple throughout: batches that shrank, none read one by one.
    std::string reason;
    auto socket = SystemUdpSocket::open(0, reason);
    ASSERT_TRUE(socket) << reason;
    ObjectListReader reader(*socket, endpoint("plant"), 1050, {});
    runReader(*socket, reader);
    ASSERT_FALSE(reader.failure()) << reader.failure()->reason;
    EXPECT_TRUE(reader.contents().readPropertyMultiple);
    EXPECT_EQ(reader.contents().warnings,
              std::vector<std::string>{"AV 99: the device lists it but answers it as an unknown object; left out"});
    EXPECT_EQ(reader.contents().name, "BC-200 Boiler controller");
}

// Without segmentation and without ReadPropertyMultiple, every element and
// property by ReadProperty; the errors for the descriptions leave them empty.
TEST(ReadObjectsCommand, ReadsADeviceWithoutSegmentationOneByOne)
{
    std::string reason;
    auto socket = SystemUdpSocket::open(0, reason);
    ASSERT_TRUE(socket) << reason;
    ObjectListReader reader(*socket, endpoint("small"), 2001, {});
    runReader(*socket, reader);
    ASSERT_FALSE(reader.failure()) << reader.failure()->reason;
    EXPECT_FALSE(reader.contents().readPropertyMultiple);
    EXPECT_TRUE(reader.contents().warnings.empty()) << reader.contents().warnings.front();
    EXPECT_EQ(reader.contents().name, "Room unit");

    TestFolder folder;
    const auto file = folder.path() / "small.csv";
    const CliRun read = run({"read-objects", device("small"), "2001", "--ede", file.string(), "--port", "0"});
    ASSERT_EQ(read.code, 0) << read.err;
    expectObjects(loadEdeFile(file).objects, {
                                                 {0, 7, "Room temp", "", "62", false},
                                                 {4, 8, "Fan", "", "", true},
                                                 {13, 2, "Mode", "", "", false},
                                                 {48, 1, "Counter", "", "95", true},
                                             });
}

TEST(ReadObjectsCommand, SaysWhenTheDeviceDoesNotAnswerOrRefuses)
{
    TestFolder folder;
    const auto file = folder.path() / "device.csv";
    const CliRun silent =
        run({"read-objects", device("silent"), "3001", "--ede", file.string(), "--port", "0", "--timeout", "100"});
    EXPECT_EQ(silent.code, 2);
    EXPECT_EQ(silent.err, "tessera-cli read-objects: device 3001 at " + device("silent") +
                              " did not answer: no answer to ReadProperty of DEV 3001 protocol-services-supported "
                              "after 3 tries\nNothing was written.\n");
    // The plant device is no device 9: it refuses every property of it.
    const CliRun wrong = run({"read-objects", device("plant"), "9", "--ede", file.string(), "--port", "0"});
    EXPECT_EQ(wrong.code, 2);
    EXPECT_NE(wrong.err.find(" refused: DEV 9 object-list[0]: object: unknown-object"), std::string::npos) << wrong.err;
    EXPECT_FALSE(std::filesystem::exists(file));
    // A device that answers with nothing but malformed datagrams is not reported as silent.
    const CliRun garbled =
        run({"read-objects", device("garbled"), "3002", "--ede", file.string(), "--port", "0", "--timeout", "100"});
    EXPECT_EQ(garbled.code, 2);
    EXPECT_EQ(garbled.err, "tessera-cli read-objects: device 3002 at " + device("garbled") +
                               " answered with malformed datagrams only: 3 malformed datagram(s) in answer to "
                               "ReadProperty of DEV 3002 protocol-services-supported, the last: the BVLC length says "
                               "255 octets, the datagram holds 8\nNothing was written.\n");
    EXPECT_FALSE(std::filesystem::exists(file));
    const CliRun unwritable =
        run({"read-objects", device("small"), "2001", "--ede", folder.path().string(), "--port", "0"});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
}

// The client listens on the preferred port (47808 in use) when it is free;
// when another program has it, on any free port, with the warning that
// answers sent by broadcast to the preferred port can be missed.
TEST(ClientSocket, TakesThePreferredPortOrSaysWhatCanBeMissed)
{
    std::string reason;
    auto occupied = SystemUdpSocket::open(0, reason);
    ASSERT_TRUE(occupied) << reason;
    std::ostringstream err;
    auto fallback = openClientSocket(std::nullopt, occupied->localPort(), "discover", err);
    ASSERT_TRUE(fallback);
    EXPECT_NE(fallback->localPort(), occupied->localPort());
    const std::string taken = std::to_string(occupied->localPort());
    EXPECT_TRUE(err.str().starts_with("warning: port " + taken + " is taken (")) << err.str();
    EXPECT_NE(err.str().find("listening on port " + std::to_string(fallback->localPort()) +
                             ", so devices that answer by broadcast to port " + taken + " can be missed\n"),
              std::string::npos)
        << err.str();

    const std::uint16_t freed = fallback->localPort();
    fallback.reset();
    std::ostringstream quiet;
    auto preferred = openClientSocket(std::nullopt, freed, "discover", quiet);
    ASSERT_TRUE(preferred);
    EXPECT_EQ(preferred->localPort(), freed);
    EXPECT_EQ(quiet.str(), "");
    // A port given on the command line is taken or refused, never replaced.
    std::ostringstream given;
    EXPECT_FALSE(openClientSocket(occupied->localPort(), freed, "discover", given));
    EXPECT_TRUE(given.str().starts_with("tessera-cli discover: cannot listen on port " + taken + ": ")) << given.str();
}

// From the network to the stored requests: the EDE file read-objects writes
// goes through import-ede's placement like any device's file.
TEST(ReadObjectsCommand, ItsEdeFileImportsAsRequestsForTheDevice)
{
    TestFolder folder;
    folder.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>0</BACnet_Master_Type></Par_Gen>");
    const auto ede = folder.path() / "small.csv";
    ASSERT_EQ(run({"read-objects", device("small"), "2001", "--ede", ede.string(), "--port", "0"}).code, 0);
    const CliRun imported = run({"import-ede", folder.path().string(), ede.string(), "--device", "127.0.0.1"});
    ASSERT_EQ(imported.code, 0) << imported.err;
    const RequestTablesLoad stored = loadRequestTables(folder.path() / "BACnet_Master_Access.xml");
    using R = ReadColumn;
    const std::vector<std::vector<std::string>> reads = {
        {"127.0.0.1", "Analog Input", "7", "Room temp - ", "0"},
        {"127.0.0.1", "Binary Output", "8", "Fan - ", "4"},
        {"127.0.0.1", "Multi-State Input", "2", "Mode - ", "5"},
        {"127.0.0.1", "Positive Integer Value", "1", "Counter - ", "9"},
    };
    for (std::size_t row = 0; row < reads.size(); ++row) {
        const std::vector<std::string> cells = {stored.read.cell(row, R::Address), stored.read.cell(row, R::ObjectType),
                                                stored.read.cell(row, R::Instance), stored.read.cell(row, R::Mnemonic),
                                                stored.read.cell(row, R::Position)};
        EXPECT_EQ(cells, reads[row]);
    }
    EXPECT_EQ(stored.write.cell(0, WriteColumn::ObjectType), "Binary Output");
    EXPECT_EQ(stored.write.cell(1, WriteColumn::ObjectType), "Positive Integer Value");
    EXPECT_EQ(stored.write.cell(2, WriteColumn::Address), "");
}

} // namespace
} // namespace tessera::cli
