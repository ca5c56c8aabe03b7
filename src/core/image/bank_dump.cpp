#include "core/image/bank_dump.h"

#include <bit>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "core/image/bacnet_codes.h"
#include "core/image/bacnet_requests.h"
#include "core/image/bank_compiler.h"
#include "core/image/can_frames.h"
#include "core/image/general_block.h"
#include "core/image/le_bytes.h"

namespace tessera {
namespace {

using Bytes = std::span<const std::uint8_t>;

std::string hex(std::uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
    return text;
}

std::string hexBytes(Bytes bytes)
{
    std::string text;
    char byte[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(byte, sizeof byte, "%s%02X", text.empty() ? "" : " ", b);
        text += byte;
    }
    return text;
}

std::string octets(Bytes bytes, std::size_t offset)
{
    std::ostringstream out;
    out << int(bytes[offset]) << '.' << int(bytes[offset + 1]) << '.' << int(bytes[offset + 2]) << '.'
        << int(bytes[offset + 3]);
    return out.str();
}

// Names the set bits of a flag byte; bits without a name are shown in hexadecimal.
struct FlagName {
    std::uint8_t bit;
    std::string_view name;
};

std::string spellFlags(std::uint8_t value, std::initializer_list<FlagName> names, std::string_view none = "none")
{
    std::string text;
    std::uint8_t rest = value;
    for (const FlagName& flag : names) {
        if (value & flag.bit) {
            text += text.empty() ? "" : " + ";
            text += flag.name;
            rest = static_cast<std::uint8_t>(rest & ~flag.bit);
        }
    }
    if (rest) {
        text += text.empty() ? "" : " + ";
        text += "bits " + hex(rest, 2);
    }
    return text.empty() ? std::string(none) : text;
}

// The general block, field by field.
class GeneralDump {
public:
    GeneralDump(Bytes block, std::ostream& out) : block_(block), out_(out) {}

    void line(std::size_t offset, std::string_view name, const std::string& value)
    {
        char head[64];
        std::snprintf(head, sizeof head, "  0x%03zX  %-34.*s ", offset, static_cast<int>(name.size()), name.data());
        out_ << head << value << '\n';
    }

    void u8(std::size_t offset, std::string_view name) { line(offset, name, std::to_string(block_[offset])); }
    void u16(std::size_t offset, std::string_view name) { line(offset, name, std::to_string(getU16(block_, offset))); }
    void u32(std::size_t offset, std::string_view name, std::string_view unit = {})
    {
        std::string value = std::to_string(getU32(block_, offset));
        if (!unit.empty()) value.append(" ").append(unit);
        line(offset, name, value);
    }
    void ip(std::size_t offset, std::string_view name) { line(offset, name, octets(block_, offset)); }

    // A field every image holds with the same value: the value, and what was expected when it differs.
    void fixedU16(std::size_t offset, std::uint16_t expected) { fixed(offset, 2, getU16(block_, offset), expected); }
    void fixedU32(std::size_t offset, std::uint32_t expected) { fixed(offset, 4, getU32(block_, offset), expected); }
    void fixedU8(std::size_t offset, std::uint8_t expected) { fixed(offset, 1, block_[offset], expected); }

    void fixedIp(std::size_t offset, std::string_view expected)
    {
        const std::string value = octets(block_, offset);
        line(offset, "fixed", value == expected ? value : value + " (expected " + std::string(expected) + ")");
    }

    // A reserved area: all zero, or its non-zero bytes by offset.
    void zeros(std::size_t offset, std::size_t length)
    {
        std::string value;
        for (std::size_t i = offset; i < offset + length; ++i) {
            if (block_[i] == 0) continue;
            char item[24];
            std::snprintf(item, sizeof item, "%s0x%03zX=%02X", value.empty() ? "" : " ", i, block_[i]);
            value += item;
        }
        char name[48];
        std::snprintf(name, sizeof name, "reserved, %zu bytes to 0x%03zX", length, offset + length - 1);
        line(offset, name, value.empty() ? "all zero" : "non-zero " + value);
    }

private:
    void fixed(std::size_t offset, int width, std::uint32_t value, std::uint32_t expected)
    {
        std::string text = std::to_string(value);
        if (value != expected) text += " (expected " + std::to_string(expected) + ")";
        line(offset, width == 1 ? "fixed u8" : width == 2 ? "fixed u16" : "fixed u32", text);
    }

    Bytes block_;
    std::ostream& out_;
};

void dumpGeneralBlock(Bytes block, std::ostream& out)
{
    namespace off = general_offset;
    GeneralDump d(block, out);
    out << "general parameters (bank 1 offset 0x8000, 2048 bytes)\n";
    d.u32(off::kCanBitRate, "CAN bit rate", "bit/s");
    d.fixedU32(0x004, 0);
    d.fixedU32(0x008, 0);
    d.fixedU32(0x00C, 9600);
    d.fixedU16(0x010, 0);
    d.fixedU16(0x012, 0);
    d.fixedU32(0x014, 0);
    d.fixedU32(0x018, 1);
    d.fixedU32(0x01C, 0);
    d.fixedU32(0x020, 0);
    d.fixedU32(0x024, 0);
    d.ip(off::kIpAddress, "IP address");
    d.ip(off::kSubnetMask, "subnet mask");
    d.ip(off::kGateway, "gateway");
    d.fixedU16(0x034, 10000);
    d.fixedU16(0x036, 10001);
    d.fixedU16(0x038, 10001);
    d.fixedU16(0x03A, 0);
    d.fixedU32(0x03C, 9600);
    d.fixedU16(0x040, 0);
    d.fixedU16(0x042, 0);
    d.zeros(0x044, 12);

    std::string name = "\"";
    for (std::size_t i = off::kDeviceName; i < off::kDeviceName + off::kDeviceNameLength && block[i]; ++i) {
        const std::uint8_t c = block[i];
        if (c >= 32 && c < 127 && c != '"' && c != '\\') {
            name += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            name += escaped;
        }
    }
    d.line(off::kDeviceName, "BACnet device name",
           name + "\" (bytes " + hexBytes(block.subspan(off::kDeviceName, 16)) + ")");
    d.line(off::kNetworkFlags1, "network flags 1",
           hex(block[off::kNetworkFlags1], 2) + " " + spellFlags(block[off::kNetworkFlags1], {{0x04, "BACnet/IP"}}));
    d.line(off::kNetworkFlags2, "network flags 2",
           hex(block[off::kNetworkFlags2], 2) + " " +
               spellFlags(block[off::kNetworkFlags2], {{0x20, "BACnet MS/TP"}, {0x02, "network type 2"}}));
    d.line(off::kNetworkFlags3, "network flags 3", hex(block[off::kNetworkFlags3], 2));
    d.line(off::kNetworkFlags4, "network flags 4", hex(block[off::kNetworkFlags4], 2));
    d.zeros(0x064, 12);
    d.u32(off::kCanFrameCount, "CAN frames in use");
    d.zeros(0x074, 84);
    d.line(off::kParGenMarker, "fixed u32", hex(getU32(block, off::kParGenMarker), 5));
    d.zeros(0x0CC, 48);
    d.line(off::kBACnetTableMarker, "fixed u32", hex(getU32(block, off::kBACnetTableMarker), 5));
    d.u8(off::kMstpMacAddress, "BACnet MS/TP MAC address");
    d.u8(off::kMstpMaxMaster, "BACnet MS/TP Max Master");
    d.u8(off::kMstpMaxInfoFrames, "BACnet MS/TP Max Info Frames");
    d.fixedU8(0x103, 0);
    d.u32(off::kBACnetRequestCount, "BACnet requests in bank 2");
    d.fixedU32(0x108, 10);
    d.zeros(0x10C, 32);
    d.u32(off::kMstpBitRate, "BACnet MS/TP bit rate", "bit/s");
    d.fixedU16(0x130, 0);
    const std::uint16_t parity = getU16(block, off::kMstpParity);
    static constexpr std::string_view kParities[] = {"NONE", "ODD", "EVEN"};
    d.line(off::kMstpParity, "BACnet MS/TP parity",
           std::to_string(parity).append(parity < 3 ? " " : "").append(parity < 3 ? kParities[parity] : ""));
    d.fixedU32(0x134, 0);
    d.u16(off::kUdpPort, "BACnet/IP UDP port");
    d.fixedU16(0x13A, 0);
    d.u32(off::kDeviceInstance, "BACnet device instance");
    d.fixedIp(0x140, "192.168.0.11");
    d.fixedIp(0x144, "255.255.255.0");
    d.fixedIp(0x148, "255.255.255.255");
    d.zeros(0x14C, 12);
    d.zeros(off::kRecordEnd, off::kTrailer - off::kRecordEnd);
    d.zeros(off::kTrailer, off::kChecksum - off::kTrailer);
    const std::uint32_t stored = getU32(block, off::kChecksum);
    const std::uint32_t computed = generalBlockChecksum(block);
    d.line(off::kChecksum, "checksum",
           std::to_string(stored) + " (" + hex(stored, 4) + "), " +
               (stored == computed ? std::string("matches")
                                   : "does not match the bytes' sum " + std::to_string(computed)));
}

bool isEmptyFrame(Bytes record)
{
    for (std::size_t i = 0; i < kCANFrameSize; ++i) {
        if (record[i] != (i < frame_offset::kPositions ? 0x00 : 0xFF)) return false;
    }
    return true;
}

void dumpFrame(Bytes record, std::size_t index, bool beyondCount, std::ostream& out)
{
    namespace off = frame_offset;
    const std::uint32_t identifier = getU32(record, off::kIdentifier);
    const std::uint8_t flags = record[off::kTransmitFlags];
    out << "  frame " << index << (beyondCount ? " (beyond the count)" : "") << ": "
        << spellFlags(flags, {{kTransmitFrame, "transmit"}, {kSendOnChange, "on change"}, {kSendOnTimer, "on timer"}},
                      "receive")
        << ", identifier " << hex(identifier & 0x1FFFFFFFu, 3) << " ("
        << (identifier & kExtendedIdentifier ? "29-bit" : "11-bit") << ")";
    if (const std::uint32_t extra = identifier & 0x60000000u) out << ", identifier bits " << hex(extra, 8);
    out << ", length " << int(record[off::kLength]) << ", period " << getU32(record, off::kPeriod) << " ms, timeout "
        << getU32(record, off::kTimeout) << " ms, positions";
    for (std::size_t n = 0; n < 8; ++n) {
        const std::uint16_t position = getU16(record, off::kPositions + 2 * n);
        out << (n ? ", " : " ") << (position == kNoPosition ? std::string("None") : std::to_string(position));
    }
    if (record[12] || record[15])
        out << ", reserved bytes 12 and 15: " << hexBytes(record.subspan(12, 1)) << ' '
            << hexBytes(record.subspan(15, 1));
    out << '\n';
}

void dumpCANTable(Bytes table, std::uint32_t count, std::ostream& out)
{
    out << "CAN frames (bank 1 offset 0x0000, 1024 records of 32 bytes)\n";
    std::size_t shown = 0;
    for (std::size_t k = 0; k < kCANFrameCapacity; ++k) {
        const Bytes record = table.subspan(k * kCANFrameSize, kCANFrameSize);
        const bool counted = k < count;
        if (!counted && isEmptyFrame(record)) continue;
        dumpFrame(record, k, !counted, out);
        ++shown;
    }
    if (shown == 0) out << "  none\n";
}

std::string deviceAddress(Bytes record)
{
    namespace off = request_offset;
    const std::uint8_t network = record[off::kFlags] & 0x0E;
    const auto zeroFrom = [&](std::size_t first) {
        for (std::size_t i = first; i < 8; ++i)
            if (record[off::kDeviceAddress + i]) return false;
        return true;
    };
    if (network == 0x02 && zeroFrom(4)) {
        const std::uint32_t v = getU32(record, off::kDeviceAddress);
        std::ostringstream ip;
        ip << (v >> 24) << '.' << ((v >> 16) & 0xFF) << '.' << ((v >> 8) & 0xFF) << '.' << (v & 0xFF);
        return ip.str();
    }
    if (network == 0x04 && zeroFrom(1)) return "MAC " + std::to_string(record[off::kDeviceAddress]);
    return hexBytes(record.subspan(off::kDeviceAddress, 8));
}

std::string named(std::int32_t code, std::optional<std::string_view> name)
{
    return name ? std::string(*name) + " (" + std::to_string(code) + ")" : std::to_string(code);
}

// The property names carry their code already: "Present Value (85)".
std::string propertyText(std::int32_t code)
{
    const auto name = propertyName(code);
    return name ? std::string(*name) : std::to_string(code);
}

void dumpRequest(Bytes record, std::size_t index, std::ostream& out)
{
    namespace off = request_offset;
    const std::uint8_t service = record[off::kService];
    const std::uint8_t length = record[off::kDestinationLength];
    const Bytes address = record.subspan(off::kDestinationAddress, kDestinationAddressSize);
    out << "  request " << index << ": "
        << (service == kServiceReadProperty    ? std::string("read")
            : service == kServiceWriteProperty ? std::string("write")
                                               : "service " + std::to_string(service))
        << ", device " << deviceAddress(record) << ", object type "
        << named(getU16(record, off::kObjectType), objectTypeName(getU16(record, off::kObjectType))) << ", instance "
        << getU32(record, off::kInstance) << ", property " << propertyText(getU16(record, off::kProperty))
        << ", data type " << named(record[off::kDataType], dataTypeName(record[off::kDataType])) << ", priority "
        << int(record[off::kPriority]) << ", bytes " << int(record[off::kNumByte]) << ", position "
        << getU16(record, off::kPosition) << ", start bit " << int(record[off::kStartBit]) << ", poll time "
        << getU32(record, off::kPollTime) << " ms, max errors " << getU16(record, off::kMaxError) << ", flags "
        << spellFlags(
               record[off::kFlags],
               {{0x02, "BACnet/IP"}, {0x04, "BACnet MS/TP"}, {0x08, "network type 2"}, {kRequestOnChange, "on change"}})
        << ", destination "
        << spellFlags(record[off::kDestinationFlags], {{kDestinationEnabled, "enabled"}}, "disabled") << ", network "
        << getU16(record, off::kDestinationNetwork) << ", length " << int(length) << ", address " << hexBytes(address);
    if (length == 2) out << " (" << ((address[0] << 8) | address[1]) << ")";
    if (length == 6) {
        out << " (" << int(address[0]) << '.' << int(address[1]) << '.' << int(address[2]) << '.' << int(address[3])
            << ':' << ((address[4] << 8) | address[5]) << ")";
    }
    const float value = std::bit_cast<float>(getU32(record, off::kScale));
    out << ", value " << value;
    if (record[15] || record[43])
        out << ", reserved bytes 15 and 43: " << hexBytes(record.subspan(15, 1)) << ' '
            << hexBytes(record.subspan(43, 1));
    out << '\n';
}

} // namespace

std::optional<BankKind> bankKindBySize(std::size_t size)
{
    if (size == kBank1Size) return BankKind::Bank1;
    if (size % kBACnetRequestSize == 0 && size <= kBank2MaxSize) return BankKind::Bank2;
    return std::nullopt;
}

std::string dumpBank1(std::span<const std::uint8_t> bank)
{
    checkRange(bank.size(), 0, kBank1Size);
    std::ostringstream out;
    out << "bank 1: " << bank.size() << " bytes\n";
    const Bytes block = bank.subspan(kCANTableSize, kGeneralBlockSize);
    dumpGeneralBlock(block, out);
    dumpCANTable(bank.subspan(0, kCANTableSize), getU32(block, general_offset::kCanFrameCount), out);
    return out.str();
}

std::string dumpBank2(std::span<const std::uint8_t> bank)
{
    std::ostringstream out;
    const std::size_t count = bank.size() / kBACnetRequestSize;
    out << "bank 2: " << bank.size() << " bytes, " << count << " BACnet requests\n";
    for (std::size_t k = 0; k < count; ++k)
        dumpRequest(bank.subspan(k * kBACnetRequestSize, kBACnetRequestSize), k, out);
    return out.str();
}

} // namespace tessera
