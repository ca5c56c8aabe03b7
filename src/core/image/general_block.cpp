#include "core/image/general_block.h"

#include <string_view>
#include <vector>

#include "core/base/int_conversion.h"
#include "core/base/xml_file.h"
#include "core/image/le_bytes.h"
#include "core/settings/par_gen_fields.h"

namespace tessera {
namespace {

namespace off = general_offset;

using F = ParGenField;

void putOctets(GeneralParams& params, std::size_t offset, std::uint8_t a, std::uint8_t b, std::uint8_t c,
               std::uint8_t d)
{
    params.bytes[offset] = a;
    params.bytes[offset + 1] = b;
    params.bytes[offset + 2] = c;
    params.bytes[offset + 3] = d;
}

// Decodes UTF-8 into UTF-16 code units, stopping after limit units; a byte
// that does not start a valid sequence stands for itself.
std::vector<std::uint16_t> utf16Units(std::string_view text, std::size_t limit)
{
    std::vector<std::uint16_t> units;
    std::size_t i = 0;
    while (i < text.size() && units.size() < limit) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        std::uint32_t code = lead;
        if (lead >= 0xC0 && lead < 0xF8) {
            length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            code = lead & (0x3F >> (length - 1));
            bool valid = i + length <= text.size();
            for (std::size_t k = 1; valid && k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                code = (code << 6) | (next & 0x3F);
            }
            if (!valid) {
                length = 1;
                code = lead;
            }
        }
        i += length;
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (code >> 10)));
            if (units.size() < limit) units.push_back(static_cast<std::uint16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(code));
        }
    }
    return units;
}

class ParGenReader {
public:
    explicit ParGenReader(pugi::xml_node root) : root_(root) {}

    std::optional<std::string_view> text(ParGenField field) const
    {
        const pugi::xml_node element = childElement(root_, parGenField(field).element);
        if (!element) return std::nullopt;
        return std::string_view(element.text().get());
    }

    // A missing element and a text that is not a number both give the fallback.
    std::int32_t integer(ParGenField field, std::int32_t fallback) const
    {
        const auto value = text(field);
        return value ? strToIntDef(*value, fallback) : fallback;
    }

    std::uint8_t octet(ParGenField field, std::int32_t fallback) const
    {
        return static_cast<std::uint8_t>(integer(field, fallback));
    }

    // A list's image value (a bit rate) for the stored index; outsideList
    // for an index the list does not have.
    std::uint32_t listValue(ParGenField field, std::int32_t fallbackIndex, std::uint32_t outsideList) const
    {
        const std::span<const std::uint32_t> values = parGenField(field).imageValues;
        const std::int32_t index = integer(field, fallbackIndex);
        return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)]
                                                                             : outsideList;
    }

private:
    pugi::xml_node root_;
};

} // namespace

void setDefaultParameters(GeneralParams& params)
{
    params.bytes.fill(0);
    const std::span<std::uint8_t> b(params.bytes);
    putU32(b, off::kCanBitRate, 125000);
    putU32(b, 0x00C, 9600);
    putU32(b, 0x018, 1);
    putOctets(params, off::kIpAddress, 192, 168, 0, 10);
    putOctets(params, off::kSubnetMask, 255, 255, 255, 0);
    putOctets(params, off::kGateway, 255, 255, 255, 255);
    putU16(b, 0x034, 10000);
    putU16(b, 0x036, 10001);
    putU16(b, 0x038, 10001);
    putU32(b, 0x03C, 9600);
    putU32(b, 0x108, 10);
    putU32(b, off::kMstpBitRate, 9600);
    putU16(b, off::kUdpPort, 47808);
    putOctets(params, 0x140, 192, 168, 0, 11);
    putOctets(params, 0x144, 255, 255, 255, 0);
    putOctets(params, 0x148, 255, 255, 255, 255);
}

std::int32_t readParGen(const pugi::xml_document* parGen, GeneralParams& params)
{
    const std::span<std::uint8_t> b(params.bytes);
    putOctets(params, off::kNetworkFlags1, 0x00, 0x00, 0x10, 0x01);
    putU32(b, off::kParGenMarker, kParGenMarkerValue);
    if (!parGen) return 0;

    const ParGenReader file(firstNode(*parGen));

    // The fallbacks below are the converter's: where they differ from the
    // window's defaults (settings/par_gen_fields.h), the image wants them so,
    // e.g. an MS/TP bit rate missing from the file gives 9600, not 1200.
    const std::int32_t type = file.integer(F::BacnetMasterType, 0);
    if (type == 0) b[off::kNetworkFlags1] = 0x04;
    if (type == 1) b[off::kNetworkFlags2] = 0x20;
    if (type == 2) b[off::kNetworkFlags2] = 0x02;

    putOctets(params, off::kIpAddress, file.octet(F::Ip1, 192), file.octet(F::Ip2, 168), file.octet(F::Ip3, 0),
              file.octet(F::Ip4, 10));
    putOctets(params, off::kSubnetMask, file.octet(F::Sm1, 255), file.octet(F::Sm2, 255), file.octet(F::Sm3, 255),
              file.octet(F::Sm4, 0));
    putOctets(params, off::kGateway, file.octet(F::Gat1, 192), file.octet(F::Gat2, 168), file.octet(F::Gat3, 0),
              file.octet(F::Gat4, 1));
    // Without a gateway the converter must see the broadcast address there.
    const auto gatewayEnabled = file.text(F::EnGat);
    if (!gatewayEnabled || *gatewayEnabled == "0") putOctets(params, off::kGateway, 255, 255, 255, 255);

    putU16(b, off::kUdpPort, static_cast<std::uint16_t>(file.integer(F::Port, 47808)));

    const auto name = file.text(type == 0 ? F::IpDeviceName : F::SerDeviceName);
    const auto units = utf16Units(name.value_or("devicename1"), off::kDeviceNameLength - 1);
    std::fill_n(b.begin() + off::kDeviceName, off::kDeviceNameLength, std::uint8_t{0});
    for (std::size_t i = 0; i < units.size(); ++i) b[off::kDeviceName + i] = static_cast<std::uint8_t>(units[i]);

    putU32(b, off::kDeviceInstance,
           static_cast<std::uint32_t>(file.integer(type == 0 ? F::DevInstance : F::SerDevInstance, 0)));

    // The window's default bit rate is item 0 (1200); the converter's is 9600.
    putU32(b, off::kMstpBitRate, file.listValue(F::SerBaud, 3, 9600));
    putU16(b, off::kMstpParity, static_cast<std::uint16_t>(file.integer(F::SerPar, 0)));
    b[off::kMstpMacAddress] = file.octet(F::SerMacAddress, 0);
    b[off::kMstpMaxMaster] = file.octet(F::SerMaxMaster, 1);
    b[off::kMstpMaxInfoFrames] = file.octet(F::SerMaxInfoFrames, 1);

    putU32(b, off::kCanBitRate, file.listValue(F::CanBaudrate, 9, 1000000));

    return type;
}

std::size_t putGeneralBlock(const GeneralParams& params, std::span<std::uint8_t> bank, std::size_t position)
{
    checkRange(bank.size(), position, kGeneralBlockSize);
    const std::span<std::uint8_t> block = bank.subspan(position, kGeneralBlockSize);
    const auto record = params.bytes.begin();
    std::copy(record, record + off::kRecordEnd, block.begin());
    std::fill(block.begin() + off::kRecordEnd, block.begin() + off::kTrailer, std::uint8_t{0});
    std::copy(record + off::kTrailer, record + off::kChecksum, block.begin() + off::kTrailer);
    putU32(block, off::kChecksum, generalBlockChecksum(block));
    return position + kGeneralBlockSize;
}

std::uint32_t generalBlockChecksum(std::span<const std::uint8_t> block)
{
    checkRange(block.size(), 0, general_offset::kChecksum);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < general_offset::kChecksum; ++i) sum += block[i];
    return sum;
}

} // namespace tessera
