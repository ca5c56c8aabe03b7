#include <gtest/gtest.h>

#include "core/bacnet_client/object_list_reader.h"
#include "hex_bytes.h"

namespace tessera {
namespace {

using std::chrono::milliseconds;

const UdpEndpoint kDevice{{127, 0, 0, 1}, 47809};

// Records what the reader sends; the test answers by hand.
class RecordingPort : public UdpPort {
public:
    bool send(const UdpEndpoint& to, std::span<const std::uint8_t> datagram, std::string&) override
    {
        sent.push_back({to, Bytes(datagram.begin(), datagram.end())});
        return true;
    }
    struct Sent {
        UdpEndpoint to;
        Bytes bytes;
    };
    std::vector<Sent> sent;
};

// An answer to the last request, with its invoke id (octet 8 of a request datagram).
Bytes answer(const RecordingPort& port, std::string_view apduAfterInvokeId, std::uint8_t type)
{
    const Bytes& request = port.sent.back().bytes;
    Bytes apdu{type, request.at(8)};
    const Bytes rest = hexBytes(apduAfterInvokeId);
    apdu.insert(apdu.end(), rest.begin(), rest.end());
    return bvlcDatagram(apdu, false, false);
}

ObjectListReader::Options quick()
{
    ObjectListReader::Options options;
    options.timeout = milliseconds(100);
    options.tries = 3;
    return options;
}

TEST(ObjectListReader, RetriesWithTheSameInvokeIdThenGivesUp)
{
    RecordingPort port;
    ObjectListReader reader(port, kDevice, 1050, quick());
    reader.start(milliseconds(0));
    ASSERT_EQ(port.sent.size(), 1u);
    EXPECT_EQ(port.sent[0].to, kDevice);
    // ReadProperty of the device's protocol-services-supported.
    EXPECT_EQ(port.sent[0].bytes, hexBytes("81 0A 00 11 01 04 00 05 00 0C 0C 02 00 04 1A 19 61"));
    reader.tick(milliseconds(99));
    EXPECT_EQ(port.sent.size(), 1u);
    reader.tick(milliseconds(100));
    reader.tick(milliseconds(200));
    ASSERT_EQ(port.sent.size(), 3u);
    EXPECT_EQ(port.sent[2].bytes, port.sent[0].bytes);
    EXPECT_FALSE(reader.done());
    reader.tick(milliseconds(300));
    ASSERT_TRUE(reader.done());
    ASSERT_TRUE(reader.failure());
    EXPECT_EQ(reader.failure()->kind, ReadFailure::Kind::NoAnswer);
    EXPECT_EQ(reader.failure()->reason,
              "no answer to ReadProperty of DEV 1050 protocol-services-supported after 3 tries");
}

// Only the device's answer to the request under way counts: another sender,
// another invoke id, another service or a malformed datagram changes nothing.
TEST(ObjectListReader, TakesOnlyTheAnswerToItsRequest)
{
    RecordingPort port;
    ObjectListReader reader(port, kDevice, 1050, quick());
    reader.start(milliseconds(0));
    const Bytes error = answer(port, "0C 91 02 91 20", 0x50);
    reader.receive({{127, 0, 0, 1}, 47810}, error, milliseconds(1));
    Bytes otherId = error;
    ++otherId[7];
    reader.receive(kDevice, otherId, milliseconds(1));
    reader.receive(kDevice, answer(port, "0E 91 02 91 20", 0x50), milliseconds(1));
    reader.receive(kDevice, hexBytes("81 0A 00 09 01 00 50"), milliseconds(1));
    EXPECT_EQ(port.sent.size(), 1u);
    // The device serves no protocol-services-supported: go on with its max APDU.
    reader.receive(kDevice, error, milliseconds(2));
    ASSERT_EQ(port.sent.size(), 2u);
    EXPECT_EQ(port.sent[1].bytes, hexBytes("81 0A 00 11 01 04 00 05 01 0C 0C 02 00 04 1A 19 3E"));
    EXPECT_FALSE(reader.done());
}

TEST(ObjectListReader, FailsWhenTheDeviceRefusesItsObjectList)
{
    RecordingPort port;
    ObjectListReader reader(port, kDevice, 1050, quick());
    reader.start(milliseconds(0));
    reader.receive(kDevice, answer(port, "0C 91 02 91 20", 0x50), milliseconds(1)); // services
    reader.receive(kDevice, answer(port, "0C 91 02 91 20", 0x50), milliseconds(1)); // max APDU
    reader.receive(kDevice, answer(port, "0C 91 02 91 20", 0x50), milliseconds(1)); // name
    EXPECT_EQ(port.sent.back().bytes, hexBytes("81 0A 00 13 01 04 00 05 03 0C 0C 02 00 04 1A 19 4C 29 00"));
    reader.receive(kDevice, answer(port, "0C 91 05 91 1D", 0x50), milliseconds(1));
    ASSERT_TRUE(reader.failure());
    EXPECT_EQ(reader.failure()->kind, ReadFailure::Kind::Refused);
    EXPECT_EQ(reader.failure()->reason, "DEV 1050 object-list[0]: services: service-request-denied");
}

// A device that lists more objects than any device has is refused at once,
// before a single element is asked for.
TEST(ObjectListReader, RefusesAnObjectListBeyondItsBound)
{
    RecordingPort port;
    ObjectListReader reader(port, kDevice, 1050, quick());
    reader.start(milliseconds(0));
    for (int i = 0; i < 3; ++i) reader.receive(kDevice, answer(port, "0C 91 02 91 20", 0x50), milliseconds(1));
    reader.receive(kDevice, answer(port, "0C 0C 02 00 04 1A 19 4C 29 00 3E 23 01 00 00 3F", 0x30), milliseconds(1));
    ASSERT_TRUE(reader.failure());
    EXPECT_EQ(reader.failure()->kind, ReadFailure::Kind::Malformed);
    EXPECT_EQ(port.sent.size(), 4u);
}

// A device that answers nothing but datagrams that cannot be read did not
// fall silent: the failure says so, with the fault of the last one. Another
// sender's garbage is no answer of the device.
TEST(ObjectListReader, ADeviceAnsweringOnlyMalformedDatagramsIsNotReportedAsSilent)
{
    RecordingPort port;
    ObjectListReader reader(port, kDevice, 1050, quick());
    reader.start(milliseconds(0));
    reader.receive({{127, 0, 0, 1}, 47810}, hexBytes("81 0A 00 FF 01 00 30"), milliseconds(1));
    reader.receive(kDevice, hexBytes("81 0A 00 FF 01 00 30"), milliseconds(1));
    reader.receive(kDevice, hexBytes("81 0A 00 07 01 00 30"), milliseconds(150));
    for (int t = 100; t <= 300; t += 100) reader.tick(milliseconds(t));
    ASSERT_TRUE(reader.failure());
    EXPECT_EQ(reader.failure()->kind, ReadFailure::Kind::Garbled);
    EXPECT_EQ(reader.failure()->reason, "2 malformed datagram(s) in answer to ReadProperty of DEV 1050 "
                                        "protocol-services-supported, the last: the data ends inside a tag");

    RecordingPort quiet;
    ObjectListReader silent(quiet, kDevice, 1050, quick());
    silent.start(milliseconds(0));
    silent.receive({{127, 0, 0, 1}, 47810}, hexBytes("81 0A 00 FF 01 00 30"), milliseconds(1));
    for (int t = 100; t <= 300; t += 100) silent.tick(milliseconds(t));
    ASSERT_TRUE(silent.failure());
    EXPECT_EQ(silent.failure()->kind, ReadFailure::Kind::NoAnswer);
}

} // namespace
} // namespace tessera
