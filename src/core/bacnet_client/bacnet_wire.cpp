#include "core/bacnet_client/bacnet_wire.h"

#include <array>
#include <string_view>

#include "core/base/text_decoding.h"

namespace tessera {
namespace {

constexpr std::uint8_t kBvlcType = 0x81;
constexpr std::uint8_t kBvlcForwardedNpdu = 0x04;
constexpr std::uint8_t kBvlcDistributeBroadcast = 0x09;
constexpr std::uint8_t kBvlcOriginalUnicast = 0x0A;
constexpr std::uint8_t kBvlcOriginalBroadcast = 0x0B;
constexpr std::size_t kBvlcHeader = 4;
constexpr std::uint8_t kNpduVersion = 0x01;
constexpr std::uint8_t kNpduNetworkMessage = 0x80;
constexpr std::uint8_t kNpduDestination = 0x20;
constexpr std::uint8_t kNpduSource = 0x08;
constexpr std::uint8_t kNpduExpectingReply = 0x04;
constexpr std::uint8_t kRejectMessageToNetwork = 0x03;
// Max-APDU code 5: 1476 octets; segments: none asked for.
constexpr std::uint8_t kMaxApduCode1476 = 0x05;

// Thrown inside the decoders and turned into a WireError at their edge.
struct Malformed {
    std::string reason;
};

[[noreturn]] void refuse(std::string reason)
{
    throw Malformed{std::move(reason)};
}

template <typename T, typename F> Decoded<T> guarded(F&& decode)
{
    try {
        return decode();
    } catch (const Malformed& malformed) {
        return WireError{malformed.reason};
    }
}

struct Tag {
    std::uint8_t number = 0;
    bool context = false;
    bool opening = false;
    bool closing = false;
    std::uint32_t length = 0; // of the content; for an application Boolean its value
};

// Walks tagged data, never past its end.
class TagReader {
public:
    explicit TagReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool atEnd() const { return pos_ >= bytes_.size(); }
    std::size_t position() const { return pos_; }

    std::uint8_t byte()
    {
        if (atEnd()) refuse("the data ends inside a tag");
        return bytes_[pos_++];
    }

    std::span<const std::uint8_t> take(std::size_t count)
    {
        if (count > bytes_.size() - pos_) refuse("a tag's length runs past the end of the data");
        const auto taken = bytes_.subspan(pos_, count);
        pos_ += count;
        return taken;
    }

    Tag peekTag()
    {
        const std::size_t start = pos_;
        const Tag tag = tag_();
        pos_ = start;
        return tag;
    }

    Tag tag() { return tag_(); }

    // A primitive tag's content (nothing for opening, closing and Booleans).
    std::span<const std::uint8_t> content(const Tag& tag)
    {
        if (tag.opening || tag.closing || (!tag.context && tag.number == 1)) return {};
        return take(tag.length);
    }

    // The content up to the closing tag that matches an opening tag just read,
    // nested sections included; the closing tag is consumed.
    std::span<const std::uint8_t> section(std::uint8_t number)
    {
        const std::size_t start = pos_;
        int depth = 0;
        for (;;) {
            if (atEnd()) refuse("an opening tag [" + std::to_string(number) + "] is never closed");
            const std::size_t before = pos_;
            const Tag t = tag();
            if (t.opening) {
                ++depth;
            } else if (t.closing) {
                if (depth == 0) {
                    if (t.number != number) refuse("a closing tag does not match its opening tag");
                    return bytes_.subspan(start, before - start);
                }
                --depth;
            } else {
                content(t);
            }
        }
    }

private:
    Tag tag_()
    {
        const std::uint8_t first = byte();
        Tag tag;
        tag.number = static_cast<std::uint8_t>(first >> 4);
        tag.context = (first & 0x08) != 0;
        const std::uint8_t lvt = first & 0x07;
        if (tag.number == 15) {
            tag.number = byte();
            if (tag.number == 255) refuse("a tag number of 255 is reserved");
        }
        if (tag.context && lvt == 6) {
            tag.opening = true;
            return tag;
        }
        if (tag.context && lvt == 7) {
            tag.closing = true;
            return tag;
        }
        if (lvt < 5 || (!tag.context && tag.number == 1)) {
            tag.length = lvt;
            return tag;
        }
        const std::uint8_t extended = byte();
        if (extended == 254) {
            tag.length = static_cast<std::uint32_t>(byte()) << 8;
            tag.length |= byte();
        } else if (extended == 255) {
            for (int i = 0; i < 4; ++i) tag.length = (tag.length << 8) | byte();
        } else {
            tag.length = extended;
        }
        if (tag.length > bytes_.size() - pos_) refuse("a tag's length runs past the end of the data");
        return tag;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

std::uint32_t unsignedOf(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty() || bytes.size() > 8) refuse("a number has " + std::to_string(bytes.size()) + " octets");
    std::uint64_t value = 0;
    for (std::uint8_t b : bytes) value = (value << 8) | b;
    if (value > 0xFFFFFFFFu) refuse("a number is wider than 32 bits");
    return static_cast<std::uint32_t>(value);
}

ObjectId objectIdOf(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() != 4) refuse("an object identifier has " + std::to_string(bytes.size()) + " octets, not 4");
    const std::uint32_t raw = unsignedOf(bytes);
    return {static_cast<std::uint16_t>(raw >> 22), raw & kMaxInstance};
}

// A context tag of the expected number holding a primitive value.
std::span<const std::uint8_t> contextValue(TagReader& reader, std::uint8_t number, std::string_view what)
{
    const Tag tag = reader.tag();
    if (!tag.context || tag.opening || tag.closing || tag.number != number) {
        refuse("the " + std::string(what) + " (context tag [" + std::to_string(number) + "]) is missing");
    }
    return reader.content(tag);
}

void expectOpening(TagReader& reader, std::uint8_t number, std::string_view what)
{
    const Tag tag = reader.tag();
    if (!tag.opening || tag.number != number) {
        refuse("the " + std::string(what) + " (opening tag [" + std::to_string(number) + "]) is missing");
    }
}

bool nextIsContext(TagReader& reader, std::uint8_t number)
{
    if (reader.atEnd()) return false;
    const Tag tag = reader.peekTag();
    return tag.context && !tag.opening && !tag.closing && tag.number == number;
}

std::uint32_t applicationEnumerated(TagReader& reader, std::string_view what)
{
    const Tag tag = reader.tag();
    if (tag.context || tag.number != 9) refuse("the " + std::string(what) + " is not an enumerated value");
    return unsignedOf(reader.content(tag));
}

std::uint32_t applicationUnsigned(TagReader& reader, std::string_view what)
{
    const Tag tag = reader.tag();
    if (tag.context || tag.number != 2) refuse("the " + std::string(what) + " is not an unsigned number");
    return unsignedOf(reader.content(tag));
}

std::string characterString(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty()) refuse("a character string lacks its character set");
    const std::uint8_t set = bytes[0];
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()) + 1, bytes.size() - 1);
    std::string text;
    std::size_t pos = 0;
    switch (set) {
    case 0: { // UTF-8; devices that still send an ANSI text get it read as Windows-1252
        bool ascii = true;
        for (unsigned char c : raw) ascii = ascii && c < 0x80;
        if (ascii || isUtf8BeyondAscii(raw)) return std::string(raw);
        while (pos < raw.size()) appendUtf8(text, decodeNext(TextEncoding::Windows1252, raw, pos));
        return text;
    }
    case 3: // UCS-4, big-endian
        if (raw.size() % 4 != 0) refuse("a UCS-4 string has a length that is not a multiple of 4");
        for (std::size_t i = 0; i < raw.size(); i += 4) {
            std::uint32_t c = 0;
            for (std::size_t k = 0; k < 4; ++k) c = (c << 8) | static_cast<unsigned char>(raw[i + k]);
            appendUtf8(text,
                       c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF) ? static_cast<char32_t>(c) : kReplacementCharacter);
        }
        return text;
    case 4: // UCS-2, big-endian
        if (raw.size() % 2 != 0) refuse("a UCS-2 string has an odd length");
        for (std::size_t i = 0; i < raw.size(); i += 2) {
            const auto c = static_cast<char32_t>((static_cast<unsigned char>(raw[i]) << 8) |
                                                 static_cast<unsigned char>(raw[i + 1]));
            appendUtf8(text, c < 0xD800 || c > 0xDFFF ? c : kReplacementCharacter);
        }
        return text;
    case 5: // ISO 8859-1
        for (unsigned char c : raw) appendUtf8(text, c);
        return text;
    default:
        refuse("character set " + std::to_string(set) + " is not supported");
    }
}

Value valueOf(const Tag& tag, std::span<const std::uint8_t> content)
{
    Value value;
    const auto exact = [&](std::size_t size, std::string_view what) {
        if (content.size() != size) {
            refuse("a " + std::string(what) + " value has " + std::to_string(content.size()) + " octets");
        }
    };
    switch (tag.number) {
    case 0:
        value.kind = Value::Kind::Null;
        break;
    case 1:
        value.kind = Value::Kind::Boolean;
        if (tag.length > 1) refuse("a Boolean is neither 0 nor 1");
        value.number = tag.length;
        break;
    case 2:
        value.kind = Value::Kind::Unsigned;
        value.number = unsignedOf(content);
        break;
    case 3:
        value.kind = Value::Kind::Signed;
        if (content.empty() || content.size() > 8)
            refuse("a signed number has " + std::to_string(content.size()) + " octets");
        break;
    case 4:
        value.kind = Value::Kind::Real;
        exact(4, "Real");
        break;
    case 5:
        value.kind = Value::Kind::Double;
        exact(8, "Double");
        break;
    case 6:
        value.kind = Value::Kind::OctetString;
        break;
    case 7:
        value.kind = Value::Kind::CharacterString;
        value.text = characterString(content);
        break;
    case 8: {
        value.kind = Value::Kind::BitString;
        if (content.empty()) refuse("a bit string lacks its count of unused bits");
        const std::uint8_t unused = content[0];
        if (unused > 7 || (content.size() == 1 && unused != 0)) refuse("a bit string has a wrong count of unused bits");
        const std::size_t count = (content.size() - 1) * 8 - unused;
        value.bits.resize(count);
        for (std::size_t bit = 0; bit < count; ++bit) {
            value.bits[bit] = (content[1 + bit / 8] & (0x80 >> (bit % 8))) != 0;
        }
        break;
    }
    case 9:
        value.kind = Value::Kind::Enumerated;
        value.number = unsignedOf(content);
        break;
    case 10:
        value.kind = Value::Kind::Date;
        exact(4, "Date");
        break;
    case 11:
        value.kind = Value::Kind::Time;
        exact(4, "Time");
        break;
    case 12:
        value.kind = Value::Kind::ObjectIdentifier;
        value.object = objectIdOf(content);
        break;
    default:
        refuse("application tag " + std::to_string(tag.number) + " is reserved");
    }
    value.octets.assign(content.begin(), content.end());
    return value;
}

std::vector<Value> valuesOf(std::span<const std::uint8_t> bytes)
{
    std::vector<Value> values;
    TagReader reader(bytes);
    while (!reader.atEnd()) {
        const Tag tag = reader.tag();
        if (tag.opening) {
            reader.section(tag.number); // constructed data the client does not read
        } else if (tag.closing) {
            refuse("a closing tag without its opening tag");
        } else if (tag.context) {
            reader.content(tag);
        } else {
            values.push_back(valueOf(tag, reader.content(tag)));
        }
    }
    return values;
}

void appendUnsigned(Bytes& out, std::uint32_t value, std::uint8_t tagByte)
{
    std::size_t length = 1;
    while (length < 4 && (value >> (8 * length)) != 0) ++length;
    out.push_back(static_cast<std::uint8_t>(tagByte | length));
    for (std::size_t i = length; i-- > 0;) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void appendContextUnsigned(Bytes& out, std::uint8_t number, std::uint32_t value)
{
    appendUnsigned(out, value, static_cast<std::uint8_t>((number << 4) | 0x08));
}

void appendContextObjectId(Bytes& out, std::uint8_t number, const ObjectId& id)
{
    out.push_back(static_cast<std::uint8_t>((number << 4) | 0x08 | 4));
    const std::uint32_t raw = (static_cast<std::uint32_t>(id.type) << 22) | (id.instance & kMaxInstance);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(raw >> shift));
}

Bytes confirmedHeader(std::uint8_t invokeId, std::uint8_t service)
{
    return {0x00, kMaxApduCode1476, invokeId, service};
}

PropertyRef propertyRef(TagReader& reader, ObjectId object, std::uint8_t propertyTag)
{
    PropertyRef ref{object, unsignedOf(contextValue(reader, propertyTag, "property identifier")), std::nullopt};
    if (nextIsContext(reader, static_cast<std::uint8_t>(propertyTag + 1))) {
        ref.index = unsignedOf(contextValue(reader, static_cast<std::uint8_t>(propertyTag + 1), "array index"));
    }
    return ref;
}

ConfirmedAnswer confirmedAnswer(std::span<const std::uint8_t> apdu)
{
    TagReader reader(apdu);
    const std::uint8_t type = reader.byte();
    ConfirmedAnswer answer;
    answer.invokeId = reader.byte();
    switch (type >> 4) {
    case 2:
        answer.body = SimpleAck{reader.byte()};
        break;
    case 3: {
        if ((type & 0x08) != 0) {
            answer.segmented = true;
            reader.take(2); // sequence number and proposed window size
        }
        const std::uint8_t service = reader.byte();
        answer.body = ComplexAck{service, apdu.subspan(reader.position())};
        break;
    }
    case 5: {
        ErrorPdu error{reader.byte(), 0, 0};
        // Some services wrap the error in a context tag [0].
        if (!reader.atEnd() && reader.peekTag().opening) reader.tag();
        error.errorClass = applicationEnumerated(reader, "error class");
        error.errorCode = applicationEnumerated(reader, "error code");
        answer.body = error;
        break;
    }
    case 6:
        answer.body = RejectPdu{reader.byte()};
        break;
    default:
        answer.body = AbortPdu{reader.byte(), (type & 0x01) != 0};
        break;
    }
    return answer;
}

IAm iAmOf(TagReader& reader)
{
    IAm iAm;
    const Tag idTag = reader.tag();
    if (idTag.context || idTag.number != 12) refuse("an I-Am does not begin with the device's identifier");
    const ObjectId device = objectIdOf(reader.content(idTag));
    if (device.type != bacnet::kDeviceType) refuse("an I-Am names an object that is not a device");
    iAm.instance = device.instance;
    iAm.maxApdu = applicationUnsigned(reader, "maximum APDU length");
    iAm.segmentation = applicationEnumerated(reader, "segmentation");
    if (iAm.segmentation > 3) refuse("an I-Am gives the unknown segmentation " + std::to_string(iAm.segmentation));
    iAm.vendorId = applicationUnsigned(reader, "vendor identifier");
    if (iAm.vendorId > 0xFFFF) refuse("an I-Am gives a vendor identifier beyond 65535");
    return iAm;
}

// The NPDU of a BACnet/IP datagram (past its BVLC); nullopt for a BVLC
// function that carries none.
std::optional<std::span<const std::uint8_t>> npduOf(std::span<const std::uint8_t> datagram)
{
    if (datagram.size() < kBvlcHeader) refuse("the datagram is shorter than a BVLC header");
    if (datagram[0] != kBvlcType)
        refuse("the datagram is not BACnet/IP (BVLC type " + std::to_string(datagram[0]) + ")");
    const std::size_t length = (static_cast<std::size_t>(datagram[2]) << 8) | datagram[3];
    if (length != datagram.size()) {
        refuse("the BVLC length says " + std::to_string(length) + " octets, the datagram holds " +
               std::to_string(datagram.size()));
    }
    std::size_t npdu = kBvlcHeader;
    switch (datagram[1]) {
    case kBvlcOriginalUnicast:
    case kBvlcOriginalBroadcast:
    case kBvlcDistributeBroadcast:
        break;
    case kBvlcForwardedNpdu:
        npdu += 6; // the B/IP address of the original sender
        break;
    default:
        return std::nullopt; // BVLC control messages carry no NPDU
    }
    if (npdu > datagram.size()) refuse("a Forwarded-NPDU ends inside its originator's address");
    return datagram.subspan(npdu);
}

template <std::size_t N> std::string nameIn(const std::array<std::string_view, N>& names, std::uint32_t value)
{
    return value < N && !names[value].empty() ? std::string(names[value]) : std::to_string(value);
}

} // namespace

Bytes bvlcDatagram(std::span<const std::uint8_t> apdu, bool expectingReply, bool broadcast)
{
    const std::size_t length = kBvlcHeader + 2 + apdu.size();
    Bytes out;
    out.reserve(length);
    out.push_back(kBvlcType);
    out.push_back(broadcast ? kBvlcOriginalBroadcast : kBvlcOriginalUnicast);
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(kNpduVersion);
    out.push_back(expectingReply ? kNpduExpectingReply : 0x00);
    out.insert(out.end(), apdu.begin(), apdu.end());
    return out;
}

Bytes routedDatagram(std::span<const std::uint8_t> apdu, const NpduDestination& destination)
{
    // Version, control, DNET, DLEN, DADR, hop count.
    const std::size_t length = kBvlcHeader + 5 + destination.address.size() + 1 + apdu.size();
    Bytes out;
    out.reserve(length);
    out.push_back(kBvlcType);
    out.push_back(kBvlcOriginalUnicast);
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(kNpduVersion);
    out.push_back(static_cast<std::uint8_t>(kNpduDestination | kNpduExpectingReply));
    out.push_back(static_cast<std::uint8_t>(destination.network >> 8));
    out.push_back(static_cast<std::uint8_t>(destination.network));
    out.push_back(static_cast<std::uint8_t>(destination.address.size()));
    out.insert(out.end(), destination.address.begin(), destination.address.end());
    out.push_back(kInitialHopCount);
    out.insert(out.end(), apdu.begin(), apdu.end());
    return out;
}

Bytes whoIsApdu(std::optional<std::pair<std::uint32_t, std::uint32_t>> range)
{
    Bytes out{0x10, bacnet::kServiceWhoIs};
    if (range) {
        appendContextUnsigned(out, 0, range->first);
        appendContextUnsigned(out, 1, range->second);
    }
    return out;
}

Bytes readPropertyApdu(std::uint8_t invokeId, const PropertyRef& ref)
{
    Bytes out = confirmedHeader(invokeId, bacnet::kServiceReadProperty);
    appendContextObjectId(out, 0, ref.object);
    appendContextUnsigned(out, 1, ref.property);
    if (ref.index) appendContextUnsigned(out, 2, *ref.index);
    return out;
}

Bytes readPropertyMultipleApdu(std::uint8_t invokeId, std::span<const PropertyRef> refs)
{
    Bytes out = confirmedHeader(invokeId, bacnet::kServiceReadPropertyMultiple);
    for (std::size_t i = 0; i < refs.size();) {
        const ObjectId object = refs[i].object;
        appendContextObjectId(out, 0, object);
        out.push_back(0x1E);
        for (; i < refs.size() && refs[i].object == object; ++i) {
            appendContextUnsigned(out, 0, refs[i].property);
            if (refs[i].index) appendContextUnsigned(out, 1, *refs[i].index);
        }
        out.push_back(0x1F);
    }
    return out;
}

Decoded<std::optional<NpduContent>> decodeDatagram(std::span<const std::uint8_t> datagram)
{
    return guarded<std::optional<NpduContent>>([&]() -> std::optional<NpduContent> {
        const auto npdu = npduOf(datagram);
        if (!npdu) return std::nullopt;
        TagReader reader(*npdu);
        if (reader.byte() != kNpduVersion) refuse("the NPDU is not of version 1");
        const std::uint8_t control = reader.byte();
        NpduContent content;
        if ((control & kNpduDestination) != 0) {
            reader.take(2);
            reader.take(reader.byte());
        }
        if ((control & kNpduSource) != 0) {
            const auto net = reader.take(2);
            content.sourceNetwork = static_cast<std::uint16_t>((net[0] << 8) | net[1]);
            const std::uint8_t sourceLength = reader.byte();
            if (sourceLength == 0) refuse("the NPDU gives a source network without a source address");
            const auto address = reader.take(sourceLength);
            content.sourceAddress.assign(address.begin(), address.end());
        }
        if ((control & kNpduDestination) != 0) reader.byte(); // hop count
        if ((control & kNpduNetworkMessage) != 0) return std::nullopt;
        content.apdu = npdu->subspan(reader.position());
        if (content.apdu.empty()) refuse("the NPDU carries no APDU");
        return content;
    });
}

std::optional<NetworkReject> decodeNetworkReject(std::span<const std::uint8_t> datagram)
{
    const auto decoded = guarded<std::optional<NetworkReject>>([&]() -> std::optional<NetworkReject> {
        const auto npdu = npduOf(datagram);
        if (!npdu) return std::nullopt;
        TagReader reader(*npdu);
        if (reader.byte() != kNpduVersion) return std::nullopt;
        const std::uint8_t control = reader.byte();
        if ((control & kNpduNetworkMessage) == 0) return std::nullopt;
        if ((control & kNpduDestination) != 0) {
            reader.take(2);
            reader.take(reader.byte());
        }
        if ((control & kNpduSource) != 0) {
            reader.take(2);
            reader.take(reader.byte());
        }
        if ((control & kNpduDestination) != 0) reader.byte(); // hop count
        if (reader.byte() != kRejectMessageToNetwork) return std::nullopt;
        NetworkReject reject;
        reject.reason = reader.byte();
        const auto network = reader.take(2);
        reject.network = static_cast<std::uint16_t>((network[0] << 8) | network[1]);
        return reject;
    });
    const auto* reject = std::get_if<std::optional<NetworkReject>>(&decoded);
    return reject ? *reject : std::nullopt;
}

Decoded<Apdu> decodeApdu(std::span<const std::uint8_t> apdu)
{
    return guarded<Apdu>([&]() -> Apdu {
        TagReader reader(apdu);
        const std::uint8_t type = reader.byte();
        switch (type >> 4) {
        case 1: {
            if (reader.byte() != bacnet::kServiceIAm) return OtherPdu{};
            IAm iAm = iAmOf(reader);
            if (!reader.atEnd()) refuse("an I-Am carries octets after its vendor identifier");
            return iAm;
        }
        case 2:
        case 3:
        case 5:
        case 6:
        case 7:
            return confirmedAnswer(apdu);
        case 0:
        case 4:
            return OtherPdu{};
        default:
            refuse("APDU type " + std::to_string(type >> 4) + " is reserved");
        }
    });
}

Decoded<std::vector<Value>> decodeValues(std::span<const std::uint8_t> bytes)
{
    return guarded<std::vector<Value>>([&] { return valuesOf(bytes); });
}

Decoded<PropertyValue> decodeReadPropertyAck(std::span<const std::uint8_t> payload)
{
    return guarded<PropertyValue>([&] {
        TagReader reader(payload);
        const ObjectId object = objectIdOf(contextValue(reader, 0, "object identifier"));
        PropertyValue result{propertyRef(reader, object, 1), {}};
        expectOpening(reader, 3, "property value");
        result.values = valuesOf(reader.section(3));
        if (!reader.atEnd()) refuse("the answer carries octets after the property value");
        return result;
    });
}

Decoded<std::vector<PropertyResult>> decodeReadPropertyMultipleAck(std::span<const std::uint8_t> payload)
{
    return guarded<std::vector<PropertyResult>>([&] {
        std::vector<PropertyResult> results;
        TagReader reader(payload);
        while (!reader.atEnd()) {
            const ObjectId object = objectIdOf(contextValue(reader, 0, "object identifier"));
            expectOpening(reader, 1, "list of results");
            TagReader list(reader.section(1));
            while (!list.atEnd()) {
                PropertyResult result{propertyRef(list, object, 2), std::nullopt, 0, 0};
                const Tag tag = list.tag();
                if (tag.opening && tag.number == 4) {
                    result.values = valuesOf(list.section(4));
                } else if (tag.opening && tag.number == 5) {
                    TagReader error(list.section(5));
                    result.errorClass = applicationEnumerated(error, "error class");
                    result.errorCode = applicationEnumerated(error, "error code");
                } else {
                    refuse("a result holds neither a value nor an error");
                }
                results.push_back(std::move(result));
            }
        }
        return results;
    });
}

std::string errorName(std::uint32_t errorClass, std::uint32_t errorCode)
{
    static constexpr std::array<std::string_view, 8> kClasses = {"device",   "object",   "property", "resources",
                                                                 "security", "services", "vt",       "communication"};
    static constexpr std::array<std::string_view, 48> kCodes = {"other",
                                                                "authentication-failed",
                                                                "configuration-in-progress",
                                                                "device-busy",
                                                                "dynamic-creation-not-supported",
                                                                "file-access-denied",
                                                                "incompatible-security-levels",
                                                                "inconsistent-parameters",
                                                                "inconsistent-selection-criterion",
                                                                "invalid-data-type",
                                                                "invalid-file-access-method",
                                                                "invalid-file-start-position",
                                                                "invalid-operator-name",
                                                                "invalid-parameter-data-type",
                                                                "invalid-time-stamp",
                                                                "key-generation-error",
                                                                "missing-required-parameter",
                                                                "no-objects-of-specified-type",
                                                                "no-space-for-object",
                                                                "no-space-to-add-list-element",
                                                                "no-space-to-write-property",
                                                                "no-vt-sessions-available",
                                                                "property-is-not-a-list",
                                                                "object-deletion-not-permitted",
                                                                "object-identifier-already-exists",
                                                                "operational-problem",
                                                                "password-failure",
                                                                "read-access-denied",
                                                                "security-not-supported",
                                                                "service-request-denied",
                                                                "timeout",
                                                                "unknown-object",
                                                                "unknown-property",
                                                                "",
                                                                "unknown-vt-class",
                                                                "unknown-vt-session",
                                                                "unsupported-object-type",
                                                                "value-out-of-range",
                                                                "vt-session-already-closed",
                                                                "vt-session-termination-failure",
                                                                "write-access-denied",
                                                                "character-set-not-supported",
                                                                "invalid-array-index",
                                                                "cov-subscription-failed",
                                                                "not-cov-property",
                                                                "optional-functionality-not-supported",
                                                                "invalid-configuration-data",
                                                                "datatype-not-supported"};
    return nameIn(kClasses, errorClass) + ": " + nameIn(kCodes, errorCode);
}

std::string rejectName(std::uint8_t reason)
{
    static constexpr std::array<std::string_view, 10> kReasons = {"other",
                                                                  "buffer-overflow",
                                                                  "inconsistent-parameters",
                                                                  "invalid-parameter-data-type",
                                                                  "invalid-tag",
                                                                  "missing-required-parameter",
                                                                  "parameter-out-of-range",
                                                                  "too-many-arguments",
                                                                  "undefined-enumeration",
                                                                  "unrecognized-service"};
    return nameIn(kReasons, reason);
}

std::string abortName(std::uint8_t reason)
{
    static constexpr std::array<std::string_view, 12> kReasons = {"other",
                                                                  "buffer-overflow",
                                                                  "invalid-apdu-in-this-state",
                                                                  "preempted-by-higher-priority-task",
                                                                  "segmentation-not-supported",
                                                                  "security-error",
                                                                  "insufficient-security",
                                                                  "window-size-out-of-range",
                                                                  "application-exceeded-reply-time",
                                                                  "out-of-resources",
                                                                  "tsm-timeout",
                                                                  "apdu-too-long"};
    return nameIn(kReasons, reason);
}

std::string segmentationName(std::uint32_t segmentation)
{
    static constexpr std::array<std::string_view, 4> kNames = {"both", "transmit", "receive", "none"};
    return nameIn(kNames, segmentation);
}

std::string networkRejectName(std::uint8_t reason)
{
    static constexpr std::array<std::string_view, 7> kReasons = {
        "other",          "not-directly-connected", "router-busy", "unknown-network-message-type", "message-too-long",
        "security-error", "addressing-error"};
    return nameIn(kReasons, reason);
}

} // namespace tessera
