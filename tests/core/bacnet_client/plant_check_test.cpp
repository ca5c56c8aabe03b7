#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/bacnet_client/plant_check.h"
#include "core/bacnet_client/plant_findings.h"
#include "core/language/string_table.h"
#include "hex_bytes.h"

namespace tessera {
namespace {

using std::chrono::milliseconds;
using O = PlantReading::Outcome;

const UdpEndpoint kDevice{{127, 0, 0, 1}, 47809};
const UdpEndpoint kOther{{127, 0, 0, 1}, 47810};
const UdpEndpoint kRouter{{127, 0, 0, 1}, 47811};
const ObjectId kAi1{0, 1};
const ObjectId kAv7{2, 7};

// Records what the check sends; every datagram must be a ReadProperty.
class RecordingPort : public UdpPort {
public:
    bool send(const UdpEndpoint& to, std::span<const std::uint8_t> datagram, std::string&) override
    {
        const Bytes bytes(datagram.begin(), datagram.end());
        const auto npdu = decodeDatagram(bytes);
        const auto* content = std::get_if<std::optional<NpduContent>>(&npdu);
        EXPECT_TRUE(content && *content);
        if (content && *content) {
            // Confirmed request (0x00), its invoke id, then the service.
            EXPECT_EQ((*content)->apdu[0] & 0xF0, 0x00);
            EXPECT_EQ((*content)->apdu[3], bacnet::kServiceReadProperty);
        }
        sent.push_back({to, bytes});
        return true;
    }
    struct Sent {
        UdpEndpoint to;
        Bytes bytes;
    };
    std::vector<Sent> sent;
};

PlantQuestion question(const UdpEndpoint& to, ObjectId object, bool commandable = false,
                       std::optional<NpduDestination> destination = std::nullopt)
{
    return {{to, std::move(destination)}, {object, 85, std::nullopt}, commandable};
}

PlantCheck::Options quick()
{
    return {milliseconds(100), 3, 8};
}

// The invoke id of a request datagram: past BVLC 4, NPDU 2 (or routed), APDU 2.
std::uint8_t invokeIdOf(const Bytes& request)
{
    const auto npdu = decodeDatagram(request);
    return std::get<std::optional<NpduContent>>(npdu)->apdu[2];
}

// A Complex-ACK of ReadProperty of the object's Present Value, holding value.
Bytes valueAnswer(const Bytes& request, ObjectId object, std::string_view value)
{
    Bytes apdu{0x30,
               invokeIdOf(request),
               bacnet::kServiceReadProperty,
               0x0C,
               static_cast<std::uint8_t>(object.type >> 2),
               static_cast<std::uint8_t>(((object.type & 3) << 6) | ((object.instance >> 16) & 0x3F)),
               static_cast<std::uint8_t>(object.instance >> 8),
               static_cast<std::uint8_t>(object.instance),
               0x19,
               0x55,
               0x3E};
    const Bytes v = hexBytes(value);
    apdu.insert(apdu.end(), v.begin(), v.end());
    apdu.push_back(0x3F);
    return bvlcDatagram(apdu, false, false);
}

Bytes errorAnswer(const Bytes& request, std::uint8_t errorClass, std::uint8_t errorCode)
{
    return bvlcDatagram(
        Bytes{0x50, invokeIdOf(request), bacnet::kServiceReadProperty, 0x91, errorClass, 0x91, errorCode}, false,
        false);
}

// The same answer as a router passes it on: SNET and SADR in its NPDU.
Bytes routedBack(const Bytes& answer, std::uint16_t network, std::uint8_t address)
{
    Bytes out{
        0x81, 0x0A,   0, 0, 0x01, 0x08, static_cast<std::uint8_t>(network >> 8), static_cast<std::uint8_t>(network),
        0x01, address};
    out.insert(out.end(), answer.begin() + 6, answer.end());
    out[3] = static_cast<std::uint8_t>(out.size());
    return out;
}

// One question at a time per device, several devices at once; an answer
// from another sender or with another invoke id changes nothing.
TEST(PlantCheck, AsksEachDeviceOneQuestionAtATime)
{
    RecordingPort port;
    PlantCheck check(port, {question(kDevice, kAi1), question(kOther, kAi1), question(kDevice, {0, 2})}, quick());
    check.start(milliseconds(0));
    ASSERT_EQ(port.sent.size(), 2u);
    EXPECT_EQ(port.sent[0].to, kDevice);
    EXPECT_EQ(port.sent[1].to, kOther);
    EXPECT_EQ(check.total(), 3u);

    const Bytes first = port.sent[0].bytes;
    check.receive(kOther, valueAnswer(first, kAi1, "44 41 AC 00 00"), milliseconds(1));
    Bytes wrongId = valueAnswer(first, kAi1, "44 41 AC 00 00");
    ++wrongId[7];
    check.receive(kDevice, wrongId, milliseconds(1));
    EXPECT_EQ(port.sent.size(), 2u);
    check.receive(kDevice, valueAnswer(first, kAi1, "44 41 AC 00 00"), milliseconds(2));
    ASSERT_EQ(port.sent.size(), 3u);
    EXPECT_EQ(port.sent[2].to, kDevice);
    check.receive(kDevice, errorAnswer(port.sent[2].bytes, 1, 31), milliseconds(3));
    check.receive(kOther, errorAnswer(port.sent[1].bytes, 2, 32), milliseconds(3));
    ASSERT_TRUE(check.done());
    EXPECT_EQ(check.progress(), 3u);

    const auto& answers = check.answers();
    EXPECT_EQ(answers[0].value.outcome, O::Answered);
    ASSERT_EQ(answers[0].value.values.size(), 1u);
    EXPECT_EQ(valueSummary(answers[0].value.values[0]), "21.5 (Real)");
    EXPECT_EQ(answers[1].value.outcome, O::Error);
    EXPECT_EQ(answers[1].value.errorCode, 32u);
    EXPECT_EQ(answers[2].value.outcome, O::Error);
    EXPECT_EQ(answers[2].value.errorCode, 31u);
}

// A device that never answers is asked three times with the same invoke id,
// then given up; what else it would be asked is not asked.
TEST(PlantCheck, GivesUpASilentDeviceAfterItsTries)
{
    RecordingPort port;
    PlantCheck check(port, {question(kDevice, kAi1), question(kDevice, {0, 2}), question(kOther, kAi1)}, quick());
    check.start(milliseconds(0));
    check.receive(kOther, valueAnswer(port.sent[1].bytes, kAi1, "21 05"), milliseconds(1));
    EXPECT_EQ(check.deadline(), milliseconds(100));
    check.tick(milliseconds(99));
    EXPECT_EQ(port.sent.size(), 2u);
    check.tick(milliseconds(100));
    check.tick(milliseconds(200));
    ASSERT_EQ(port.sent.size(), 4u);
    EXPECT_EQ(port.sent[3].bytes, port.sent[0].bytes);
    EXPECT_FALSE(check.done());
    check.tick(milliseconds(300));
    ASSERT_TRUE(check.done());
    EXPECT_EQ(port.sent.size(), 4u);
    EXPECT_EQ(check.answers()[0].value.outcome, O::NoAnswer);
    EXPECT_EQ(check.answers()[1].value.outcome, O::Skipped);
    EXPECT_EQ(check.answers()[2].value.outcome, O::Answered);
    const StringTable strings;
    EXPECT_EQ(formatMessage(readingMessage(check.answers()[0].value), strings), "no answer");
    EXPECT_EQ(formatMessage(readingMessage(check.answers()[1].value), strings),
              "not asked: the device gave no answer to an earlier request");
}

// A device behind a router: the NPDU names network 5 and MAC 07 with hop
// count 255; only the answer the router passes on from that device counts.
TEST(PlantCheck, AsksThroughARouterAndTakesTheRoutedAnswer)
{
    RecordingPort port;
    const NpduDestination behind{5, {0x07}};
    PlantCheck check(port, {question(kRouter, kAi1, false, behind)}, quick());
    check.start(milliseconds(0));
    ASSERT_EQ(port.sent.size(), 1u);
    EXPECT_EQ(port.sent[0].to, kRouter);
    const std::uint8_t id = port.sent[0].bytes[13];
    Bytes expected = hexBytes("81 0A 00 16 01 24 00 05 01 07 FF 00 05 00 0C 0C 00 00 00 01 19 55");
    expected[13] = id;
    EXPECT_EQ(port.sent[0].bytes, expected);

    const Bytes direct = valueAnswer(port.sent[0].bytes, kAi1, "44 41 AC 00 00");
    // Not routed, or from another device of that network: not the answer.
    check.receive(kRouter, direct, milliseconds(1));
    check.receive(kRouter, routedBack(direct, 5, 0x08), milliseconds(1));
    EXPECT_FALSE(check.done());
    check.receive(kRouter, routedBack(direct, 5, 0x07), milliseconds(2));
    ASSERT_TRUE(check.done());
    EXPECT_EQ(check.answers()[0].value.outcome, O::Answered);
}

// A router that cannot reach the network refuses it: that request and the
// device's others end at once, naming the reason.
TEST(PlantCheck, TakesARoutersRejectOfTheNetwork)
{
    RecordingPort port;
    const NpduDestination behind{5, {0x07}};
    PlantCheck check(port, {question(kRouter, kAi1, false, behind), question(kRouter, {0, 2}, false, behind)}, quick());
    check.start(milliseconds(0));
    check.receive(kRouter, hexBytes("81 0A 00 0A 01 80 03 01 00 09"), milliseconds(1)); // network 9
    EXPECT_FALSE(check.done());
    check.receive(kRouter, hexBytes("81 0A 00 0A 01 80 03 01 00 05"), milliseconds(1));
    ASSERT_TRUE(check.done());
    EXPECT_EQ(port.sent.size(), 1u);
    const StringTable strings;
    EXPECT_EQ(formatMessage(readingMessage(check.answers()[0].value), strings),
              "the router cannot reach the destination network: not-directly-connected");
    EXPECT_EQ(formatMessage(readingMessage(check.answers()[1].value), strings),
              "not asked: its router cannot reach the destination network");
}

// A write of Present Value is checked by reading it and the count of its
// priority array (array index 0), never by writing.
TEST(PlantCheck, ReadsThePriorityArrayOfACommandedValue)
{
    RecordingPort port;
    PlantCheck check(port, {question(kDevice, kAv7, true)}, quick());
    check.start(milliseconds(0));
    check.receive(kDevice, valueAnswer(port.sent[0].bytes, kAv7, "44 00 00 00 00"), milliseconds(1));
    ASSERT_EQ(port.sent.size(), 2u);
    // ReadProperty of AV 7 priority-array (87), array index 0.
    const Bytes& second = port.sent[1].bytes;
    EXPECT_EQ(Bytes(second.begin() + 9, second.end()), hexBytes("0C 0C 00 80 00 07 19 57 29 00"));
    check.receive(kDevice, errorAnswer(second, 2, 32), milliseconds(2));
    ASSERT_TRUE(check.done());
    ASSERT_TRUE(check.answers()[0].priorityArray);
    EXPECT_EQ(check.answers()[0].priorityArray->outcome, O::Error);
}

} // namespace
} // namespace tessera
