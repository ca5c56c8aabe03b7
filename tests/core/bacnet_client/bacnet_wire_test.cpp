#include <gtest/gtest.h>

#include "core/bacnet_client/bacnet_wire.h"
#include "hex_bytes.h"

namespace tessera {
namespace {

using bacnet::kPropObjectList;

constexpr ObjectId kAnalogInput5{0, 5};
constexpr ObjectId kAnalogInput16{0, 16};

template <typename T> T decodedOk(const Decoded<T>& decoded)
{
    if (const auto* error = std::get_if<WireError>(&decoded)) ADD_FAILURE() << error->reason;
    return std::get<T>(decoded);
}

template <typename T> std::string refusal(const Decoded<T>& decoded)
{
    const auto* error = std::get_if<WireError>(&decoded);
    return error ? error->reason : "(accepted)";
}

// The requests as the BACnet standard's examples encode them, but for the
// header: Tessera accepts 1476 octets (code 5) and no segments.
TEST(BacnetWire, EncodesTheRequestsOfTheStandardsExamples)
{
    EXPECT_EQ(whoIsApdu(), hexBytes("10 08"));
    EXPECT_EQ(whoIsApdu(std::pair{3u, 3u}), hexBytes("10 08 09 03 19 03"));
    EXPECT_EQ(whoIsApdu(std::pair{0u, kMaxInstance}), hexBytes("10 08 09 00 1B 3F FF FF"));
    EXPECT_EQ(readPropertyApdu(1, {kAnalogInput5, 85, std::nullopt}), hexBytes("00 05 01 0C 0C 00 00 00 05 19 55"));
    const PropertyRef multiple[] = {{kAnalogInput16, 85, std::nullopt}, {kAnalogInput16, 103, std::nullopt}};
    EXPECT_EQ(readPropertyMultipleApdu(0xF1, multiple), hexBytes("00 05 F1 0E 0C 00 00 00 10 1E 09 55 09 67 1F"));
    // Array elements by index, of two objects in one request.
    const PropertyRef indexed[] = {
        {{8, 1050}, kPropObjectList, 0u}, {{8, 1050}, kPropObjectList, 300u}, {kAnalogInput5, 87, 0u}};
    EXPECT_EQ(readPropertyMultipleApdu(7, indexed),
              hexBytes("00 05 07 0E 0C 02 00 04 1A 1E 09 4C 19 00 09 4C 1A 01 2C 1F 0C 00 00 00 05 1E 09 57 19 00 1F"));
    EXPECT_EQ(bvlcDatagram(whoIsApdu(), false, true), hexBytes("81 0B 00 08 01 00 10 08"));
    EXPECT_EQ(bvlcDatagram(readPropertyApdu(1, {kAnalogInput5, 85, std::nullopt}), true, false),
              hexBytes("81 0A 00 11 01 04 00 05 01 0C 0C 00 00 00 05 19 55"));
}

TEST(BacnetWire, DecodesIAm)
{
    const auto datagram = hexBytes("81 0B 00 14 01 00 10 00 C4 02 00 00 3D 22 04 00 91 01 21 63");
    const auto npdu = decodedOk(decodeDatagram(datagram));
    ASSERT_TRUE(npdu);
    EXPECT_FALSE(npdu->sourceNetwork);
    const auto apdu = decodedOk(decodeApdu(npdu->apdu));
    const IAm& iAm = std::get<IAm>(apdu);
    EXPECT_EQ(iAm.instance, 61u);
    EXPECT_EQ(iAm.maxApdu, 1024u);
    EXPECT_EQ(iAm.segmentation, 1u);
    EXPECT_EQ(iAm.vendorId, 99u);

    // From a device behind a router: source network 5, MAC address 0x21.
    const auto routed = hexBytes("81 0A 00 18 01 08 00 05 01 21 10 00 C4 02 00 00 3D 22 04 00 91 03 21 63");
    const auto behind = decodedOk(decodeDatagram(routed));
    ASSERT_TRUE(behind);
    EXPECT_EQ(behind->sourceNetwork, 5);
    EXPECT_EQ(behind->sourceAddress, std::vector<std::uint8_t>{0x21});
    // A BVLC-Result carries no NPDU.
    const auto result = hexBytes("81 00 00 06 00 30");
    EXPECT_FALSE(decodedOk(decodeDatagram(result)));
}

TEST(BacnetWire, DecodesTheAnswersOfTheStandardsExamples)
{
    // ReadProperty-ACK: Analog Input 5, Present Value 72.3.
    const auto ackBytes = hexBytes("30 01 0C 0C 00 00 00 05 19 55 3E 44 42 90 99 9A 3F");
    const auto ack = decodedOk(decodeApdu(ackBytes));
    const auto& answer = std::get<ConfirmedAnswer>(ack);
    EXPECT_EQ(answer.invokeId, 1);
    const auto& complex = std::get<ComplexAck>(answer.body);
    EXPECT_EQ(complex.service, bacnet::kServiceReadProperty);
    const PropertyValue value = decodedOk(decodeReadPropertyAck(complex.payload));
    EXPECT_EQ(value.ref, (PropertyRef{kAnalogInput5, 85, std::nullopt}));
    ASSERT_EQ(value.values.size(), 1u);
    EXPECT_EQ(value.values[0].kind, Value::Kind::Real);

    // ReadPropertyMultiple-ACK: Analog Input 16, Present Value and Reliability.
    const auto multiple = hexBytes("0C 00 00 00 10 1E 29 55 4E 44 42 90 99 9A 4F 29 67 4E 91 00 4F 1F");
    const auto results = decodedOk(decodeReadPropertyMultipleAck(multiple));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].ref, (PropertyRef{kAnalogInput16, 103, std::nullopt}));
    ASSERT_TRUE(results[1].values);
    EXPECT_EQ((*results[1].values)[0].kind, Value::Kind::Enumerated);

    // The same for two objects, the second unknown to the device.
    const auto twoObjects =
        hexBytes("0C 00 00 00 21 1E 29 55 4E 44 42 90 99 9A 4F 1F 0C 00 00 00 32 1E 29 55 5E 91 01 91 1F 5F 1F");
    const auto withError = decodedOk(decodeReadPropertyMultipleAck(twoObjects));
    ASSERT_EQ(withError.size(), 2u);
    EXPECT_FALSE(withError[1].values);
    EXPECT_EQ(errorName(withError[1].errorClass, withError[1].errorCode), "object: unknown-object");

    // Error, Reject and Abort of a ReadProperty.
    const auto answerOf = [](std::string_view hex) {
        return std::get<ConfirmedAnswer>(decodedOk(decodeApdu(hexBytes(hex))));
    };
    const auto error = std::get<ErrorPdu>(answerOf("50 01 0C 91 02 91 20").body);
    EXPECT_EQ(errorName(error.errorClass, error.errorCode), "property: unknown-property");
    const auto reject = answerOf("60 05 09");
    EXPECT_EQ(reject.invokeId, 5);
    EXPECT_EQ(rejectName(std::get<RejectPdu>(reject.body).reason), "unrecognized-service");
    const auto abort = std::get<AbortPdu>(answerOf("71 05 04").body);
    EXPECT_TRUE(abort.fromServer);
    EXPECT_EQ(abortName(abort.reason), "segmentation-not-supported");
}

// Values of the properties the client reads; every text comes out as UTF-8.
TEST(BacnetWire, DecodesValues)
{
    struct Case {
        const char* what;
        const char* hex;
        Value::Kind kind;
        std::string text;
        std::uint32_t number;
    };
    const Case cases[] = {
        {"UTF-8 name", "75 06 00 52 61 75 6D 31", Value::Kind::CharacterString, "Raum1", 0},
        {"UTF-8 beyond ASCII", "75 05 00 53 C3 BC 64", Value::Kind::CharacterString,
         "S\xC3\xBC"
         "d",
         0},
        {"ANSI bytes sent as UTF-8", "74 00 53 FC 64", Value::Kind::CharacterString,
         "S\xC3\xBC"
         "d",
         0},
        {"UCS-2", "75 07 04 00 53 00 FC 00 64", Value::Kind::CharacterString,
         "S\xC3\xBC"
         "d",
         0},
        {"ISO 8859-1", "74 05 53 FC 64", Value::Kind::CharacterString,
         "S\xC3\xBC"
         "d",
         0},
        {"UCS-4", "75 05 03 00 00 20 AC", Value::Kind::CharacterString, "\xE2\x82\xAC", 0},
        {"empty text", "71 00", Value::Kind::CharacterString, "", 0},
        {"unsigned of 4 octets", "24 00 01 00 00", Value::Kind::Unsigned, "", 65536},
        {"units", "91 3E", Value::Kind::Enumerated, "", 62},
        {"object identifier", "C4 00 C0 00 01", Value::Kind::ObjectIdentifier, "", 0},
        {"null of a priority array", "00", Value::Kind::Null, "", 0},
        {"Boolean true", "11", Value::Kind::Boolean, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bytes = hexBytes(c.hex);
        const auto values = decodedOk(decodeValues(bytes));
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0].kind, c.kind);
        EXPECT_EQ(values[0].text, c.text);
        EXPECT_EQ(values[0].number, c.number);
    }
    const auto objectBytes = hexBytes("C4 00 C0 00 01");
    const auto object = decodedOk(decodeValues(objectBytes));
    EXPECT_EQ(object[0].object, (ObjectId{3, 1}));

    // A name of 300 octets takes the two-octet length form.
    std::string long300 = "75 FE 01 2C 00";
    for (int i = 0; i < 299; ++i) long300 += " 41";
    const auto longBytes = hexBytes(long300);
    EXPECT_EQ(decodedOk(decodeValues(longBytes))[0].text, std::string(299, 'A'));

    // protocol-services-supported: bit 14 is ReadPropertyMultiple.
    const auto bitBytes = hexBytes("84 07 00 0A 02");
    const auto bits = decodedOk(decodeValues(bitBytes));
    ASSERT_EQ(bits[0].bits.size(), 17u);
    EXPECT_TRUE(bits[0].bits[12]);
    EXPECT_TRUE(bits[0].bits[14]);
    EXPECT_FALSE(bits[0].bits[13]);
}

// Replies from the network are untrusted: every length and count is checked
// against the datagram, and what does not hold is refused with its reason.
TEST(BacnetWire, RefusesMalformedBytesWithAReason)
{
    struct Case {
        const char* what;
        const char* hex;
        const char* reason;
    };
    const Case datagrams[] = {
        {"shorter than its header", "81 0A 00", "shorter than a BVLC header"},
        {"not BACnet/IP", "80 0A 00 04", "not BACnet/IP"},
        {"length past the datagram", "81 0A 00 09 01 00 10 08", "BVLC length says 9"},
        {"length short of the datagram", "81 0A 00 04 01 00 10 08", "BVLC length says 4"},
        {"NPDU of another version", "81 0A 00 08 02 00 10 08", "version 1"},
        {"no APDU", "81 0A 00 06 01 00", "carries no APDU"},
        {"source without an address", "81 0A 00 0B 01 08 00 05 00 10 08", "without a source address"},
        {"source address past the end", "81 0A 00 0A 01 08 00 05 06 01", "runs past"},
        {"Forwarded-NPDU cut short", "81 04 00 07 7F 00 00", "inside its originator"},
    };
    for (const Case& c : datagrams) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(refusal(decodeDatagram(hexBytes(c.hex))).find(c.reason), std::string::npos)
            << refusal(decodeDatagram(hexBytes(c.hex)));
    }
    const Case apdus[] = {
        {"I-Am cut short", "10 00 C4 02 00", "runs past"},
        {"I-Am of an analog input", "10 00 C4 00 00 00 3D 22 04 00 91 01 21 63", "not a device"},
        {"I-Am with a segmentation of 4", "10 00 C4 02 00 00 3D 22 04 00 91 04 21 63", "unknown segmentation"},
        {"I-Am with octets after it", "10 00 C4 02 00 00 3D 22 04 00 91 01 21 63 00", "octets after"},
        {"I-Am vendor beyond 65535", "10 00 C4 02 00 00 3D 22 04 00 91 01 23 01 00 00", "beyond 65535"},
        {"Error without its code", "50 01 0C 91 02", "ends inside"},
        {"Abort without its reason", "71 05", "ends inside"},
        {"reserved APDU type", "F0 00", "reserved"},
    };
    for (const Case& c : apdus) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(refusal(decodeApdu(hexBytes(c.hex))).find(c.reason), std::string::npos)
            << refusal(decodeApdu(hexBytes(c.hex)));
    }
    const Case acks[] = {
        {"a length of four octets past the end", "0C 00 00 00 05 19 55 3E 75 FF FF FF FF FF 3F", "runs past"},
        {"value never closed", "0C 00 00 00 05 19 55 3E 44 42 90 99 9A", "never closed"},
        {"closing tag of another number", "0C 00 00 00 05 19 55 3E 44 42 90 99 9A 4F", "does not match"},
        {"object identifier of 3 octets", "0B 00 00 05 19 55 3E 00 3F", "3 octets, not 4"},
        {"no property", "0C 00 00 00 05 3E 00 3F", "property identifier"},
        {"number of 9 octets", "0C 00 00 00 05 19 55 3E 25 09 01 02 03 04 05 06 07 08 09 3F", "9 octets"},
        {"number wider than 32 bits", "0C 00 00 00 05 19 55 3E 25 05 01 00 00 00 00 3F", "wider than 32 bits"},
        {"bit string with 8 unused bits", "0C 00 00 00 05 19 55 3E 82 08 00 3F", "unused bits"},
        {"character set 1", "0C 00 00 00 05 19 55 3E 73 01 41 42 3F", "character set 1"},
        {"odd UCS-2", "0C 00 00 00 05 19 55 3E 74 04 00 41 00 3F", "odd length"},
        {"Real of 3 octets", "0C 00 00 00 05 19 55 3E 43 42 90 99 3F", "Real value has 3 octets"},
        {"reserved application tag", "0C 00 00 00 05 19 55 3E D0 3F", "reserved"},
        {"octets after the value", "0C 00 00 00 05 19 55 3E 00 3F 00", "after the property value"},
        {"tag number 255", "0C 00 00 00 05 19 55 3E F8 FF 3F", "255 is reserved"},
    };
    for (const Case& c : acks) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(refusal(decodeReadPropertyAck(hexBytes(c.hex))).find(c.reason), std::string::npos)
            << refusal(decodeReadPropertyAck(hexBytes(c.hex)));
    }
    EXPECT_NE(refusal(decodeReadPropertyMultipleAck(hexBytes("0C 00 00 00 10 1E 29 55 00 1F"))).find("neither"),
              std::string::npos);
    EXPECT_NE(refusal(decodeReadPropertyMultipleAck(hexBytes("0C 00 00 00 10 29 55"))).find("list of results"),
              std::string::npos);
}

} // namespace
} // namespace tessera

namespace tessera {
namespace {

// A request to device 7 of MS/TP network 5 behind a router: the NPDU names
// the destination (control 0x24, DNET 00 05, DLEN 1, DADR 07, hop count FF).
TEST(BacnetWire, RoutesARequestThroughARouter)
{
    const Bytes apdu = readPropertyApdu(3, {kAnalogInput5, 85, std::nullopt});
    EXPECT_EQ(routedDatagram(apdu, {5, {0x07}}),
              hexBytes("81 0A 00 16 01 24 00 05 01 07 FF 00 05 03 0C 0C 00 00 00 05 19 55"));
    // A BACnet/IP device behind the router: six octets of address and port.
    EXPECT_EQ(routedDatagram(apdu, {0x1234, hexBytes("C0 A8 01 07 BA C0")}),
              hexBytes("81 0A 00 1B 01 24 12 34 06 C0 A8 01 07 BA C0 FF 00 05 03 0C 0C 00 00 00 05 19 55"));
    // The router's answer names the device it comes from (SNET 5, SLEN 1, SADR 07).
    const auto answer = decodedOk(decodeDatagram(hexBytes("81 0A 00 0D 01 08 00 05 01 07 20 03 0C")));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->sourceNetwork, 5);
    EXPECT_EQ(answer->sourceAddress, hexBytes("07"));
}

TEST(BacnetWire, DecodesARoutersRejectOfANetwork)
{
    // Reject-Message-To-Network, reason 1, network 5; and one routed back through another router.
    const auto reject = decodeNetworkReject(hexBytes("81 0A 00 0A 01 80 03 01 00 05"));
    ASSERT_TRUE(reject);
    EXPECT_EQ(reject->reason, 1);
    EXPECT_EQ(reject->network, 5);
    EXPECT_EQ(networkRejectName(reject->reason), "not-directly-connected");
    EXPECT_TRUE(decodeNetworkReject(hexBytes("81 0A 00 0E 01 88 00 09 01 02 03 02 00 05")));
    // Not a reject: an APDU, another network message, a datagram too short.
    EXPECT_FALSE(decodeNetworkReject(hexBytes("81 0A 00 09 01 00 20 03 0C")));
    EXPECT_FALSE(decodeNetworkReject(hexBytes("81 0A 00 09 01 80 01 00 05")));
    EXPECT_FALSE(decodeNetworkReject(hexBytes("81 0A 00 08 01 80 03 01")));
}

TEST(BacnetWire, KeepsAValuesOctets)
{
    const auto values = decodedOk(decodeValues(hexBytes("44 41 AC 00 00 22 01 2C")));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].octets, hexBytes("41 AC 00 00"));
    EXPECT_EQ(values[1].octets, hexBytes("01 2C"));
}

} // namespace
} // namespace tessera
