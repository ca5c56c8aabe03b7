#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tessera {

// The BACnet/IP datagrams Tessera sends and understands: the BVLC and NPDU
// around one APDU, and of the APDUs Who-Is, I-Am, ReadProperty,
// ReadPropertyMultiple and the Error, Reject and Abort answers. Every decoder
// takes untrusted bytes: a length or count that runs past the datagram is a
// malformed datagram, refused with a reason, never read.

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint16_t kBacnetPort = 47808;
// The largest APDU a BACnet/IP datagram carries, the one Tessera accepts.
inline constexpr std::uint32_t kMaxApduIp = 1476;
// The smallest a device may accept.
inline constexpr std::uint32_t kMinApdu = 50;
// Object instances and the wildcard device instance are 22 bits.
inline constexpr std::uint32_t kMaxInstance = 4194303;
// Array index meaning the whole array.
inline constexpr std::uint32_t kWholeArray = 0xFFFFFFFF;

namespace bacnet {
// Object types, properties, services and reasons the client names.
inline constexpr std::uint16_t kDeviceType = 8;
inline constexpr std::uint32_t kPropObjectList = 76;
inline constexpr std::uint32_t kPropObjectName = 77;
inline constexpr std::uint32_t kPropDescription = 28;
inline constexpr std::uint32_t kPropUnits = 117;
inline constexpr std::uint32_t kPropPriorityArray = 87;
inline constexpr std::uint32_t kPropMaxApdu = 62;
inline constexpr std::uint32_t kPropServicesSupported = 97;
inline constexpr std::uint8_t kServiceReadProperty = 12;
inline constexpr std::uint8_t kServiceReadPropertyMultiple = 14;
inline constexpr std::uint8_t kServiceIAm = 0;
inline constexpr std::uint8_t kServiceWhoIs = 8;
// Bit of protocol-services-supported that says ReadPropertyMultiple is served.
inline constexpr std::size_t kServicesBitReadPropertyMultiple = 14;
inline constexpr std::uint8_t kAbortBufferOverflow = 1;
inline constexpr std::uint8_t kAbortSegmentationNotSupported = 4;
inline constexpr std::uint8_t kAbortApduTooLong = 11;
inline constexpr std::uint8_t kRejectBufferOverflow = 1;
inline constexpr std::uint8_t kRejectUnrecognizedService = 9;
inline constexpr std::uint32_t kErrorClassObject = 1;
inline constexpr std::uint32_t kErrorClassServices = 5;
inline constexpr std::uint32_t kErrorCodeUnknownObject = 31;
} // namespace bacnet

struct ObjectId {
    std::uint16_t type = 0;     // 10 bits
    std::uint32_t instance = 0; // 22 bits

    bool operator==(const ObjectId&) const = default;
};

// A reason why bytes were refused ("the tag's length runs past the end").
struct WireError {
    std::string reason;
};

template <typename T> using Decoded = std::variant<T, WireError>;

// --- Encoding ---------------------------------------------------------------

// One BACnet/IP datagram: BVLC Original-Unicast-NPDU (or -Broadcast-NPDU) and
// an NPDU without routing information around the APDU.
Bytes bvlcDatagram(std::span<const std::uint8_t> apdu, bool expectingReply, bool broadcast);

// Who-Is, for every device or for the instances low..high.
Bytes whoIsApdu(std::optional<std::pair<std::uint32_t, std::uint32_t>> range = std::nullopt);

// A property of an object, with an array index or the whole value.
struct PropertyRef {
    ObjectId object;
    std::uint32_t property = 0;
    std::optional<std::uint32_t> index;

    bool operator==(const PropertyRef&) const = default;
};

// Confirmed requests that take no segmented answer and accept kMaxApduIp octets.
Bytes readPropertyApdu(std::uint8_t invokeId, const PropertyRef& ref);
Bytes readPropertyMultipleApdu(std::uint8_t invokeId, std::span<const PropertyRef> refs);

// --- Decoding ---------------------------------------------------------------

// The APDU of a BACnet/IP datagram, past its BVLC and NPDU. Network layer
// messages and BVLC functions that carry no NPDU have no APDU (nullopt).
struct NpduContent {
    // Set when the sender sits behind a router (SNET in the NPDU).
    std::optional<std::uint16_t> sourceNetwork;
    std::vector<std::uint8_t> sourceAddress;
    std::span<const std::uint8_t> apdu;
};
Decoded<std::optional<NpduContent>> decodeDatagram(std::span<const std::uint8_t> datagram);

struct IAm {
    std::uint32_t instance = 0;
    std::uint32_t maxApdu = 0;
    std::uint32_t segmentation = 0; // 0 both, 1 transmit, 2 receive, 3 none
    std::uint32_t vendorId = 0;
};

// An answer to a confirmed request.
struct ComplexAck {
    std::uint8_t service = 0;
    std::span<const std::uint8_t> payload;
};
struct SimpleAck {
    std::uint8_t service = 0;
};
struct ErrorPdu {
    std::uint8_t service = 0;
    std::uint32_t errorClass = 0;
    std::uint32_t errorCode = 0;
};
struct RejectPdu {
    std::uint8_t reason = 0;
};
struct AbortPdu {
    std::uint8_t reason = 0;
    bool fromServer = false;
};
// Anything else the client does not take part in (a request of another
// client, a segment, an unconfirmed service other than I-Am).
struct OtherPdu {};

struct ConfirmedAnswer {
    std::uint8_t invokeId = 0;
    std::variant<ComplexAck, SimpleAck, ErrorPdu, RejectPdu, AbortPdu> body;
    // A segmented Complex-ACK, which the client never asked for.
    bool segmented = false;
};
using Apdu = std::variant<IAm, ConfirmedAnswer, OtherPdu>;
Decoded<Apdu> decodeApdu(std::span<const std::uint8_t> apdu);

// One application-tagged value of a property.
struct Value {
    enum class Kind {
        Null,
        Boolean,
        Unsigned,
        Signed,
        Real,
        Double,
        OctetString,
        CharacterString,
        BitString,
        Enumerated,
        Date,
        Time,
        ObjectIdentifier
    };
    Kind kind = Kind::Null;
    std::uint32_t number = 0; // Boolean, Unsigned (up to 32 bits), Enumerated
    ObjectId object;          // ObjectIdentifier
    std::string text;         // CharacterString as UTF-8
    std::vector<bool> bits;   // BitString
};

// The values between an opening and a closing tag, decoded one by one.
Decoded<std::vector<Value>> decodeValues(std::span<const std::uint8_t> bytes);

// A ReadProperty-ACK: which property it answers and its values.
struct PropertyValue {
    PropertyRef ref;
    std::vector<Value> values;
};
Decoded<PropertyValue> decodeReadPropertyAck(std::span<const std::uint8_t> payload);

// One result of a ReadPropertyMultiple-ACK: the values, or the device's error.
struct PropertyResult {
    PropertyRef ref;
    std::optional<std::vector<Value>> values;
    std::uint32_t errorClass = 0;
    std::uint32_t errorCode = 0;
};
Decoded<std::vector<PropertyResult>> decodeReadPropertyMultipleAck(std::span<const std::uint8_t> payload);

// Names for messages: "unknown-property", "segmentation-not-supported", ...
std::string errorName(std::uint32_t errorClass, std::uint32_t errorCode);
std::string rejectName(std::uint8_t reason);
std::string abortName(std::uint8_t reason);
std::string segmentationName(std::uint32_t segmentation);

} // namespace tessera
