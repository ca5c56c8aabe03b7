#include "core/settings/par_gen_check.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/base/int_conversion.h"
#include "core/language/text_entries.h"

namespace tessera {
namespace {

constexpr std::int32_t kMaxDeviceInstance = 4194303; // 22 bits
constexpr std::int32_t kReservedPort = 10000;

// A text that is not a number reads as -1 and so fails every range.
std::int32_t number(const std::string& text)
{
    return strToIntDef(text, -1);
}

bool inRange(const std::string& text, std::int32_t low, std::int32_t high)
{
    const std::int32_t value = number(text);
    return value >= low && value <= high;
}

class Checker {
public:
    explicit Checker(const ParGen& record) : record_(record) {}

    void range(ParGenField field, std::int32_t low, std::int32_t high, Text entry)
    {
        if (!inRange(record_.stored(field), low, high)) fail(field, entry);
    }

    void octets(ParGenField first, Text firstEntry)
    {
        for (std::size_t i = 0; i < 4; ++i) {
            range(parGenFieldAt(first, i), 0, 255, textAt(firstEntry, static_cast<int>(i)));
        }
    }

    // The address, mask and gateway: the converter's BACnet/IP address, or in
    // MS/TP mode its Ethernet address for the device update. A disabled
    // gateway is sent as 255.255.255.255, so its octets may hold anything.
    void ethernet()
    {
        octets(ParGenField::Ip1, Text::IpAddress1Error);
        octets(ParGenField::Sm1, Text::SubnetMask1Error);
        if (record_.isSet(ParGenField::EnGat)) octets(ParGenField::Gat1, Text::Gateway1Error);
    }

    void fail(ParGenField field, Text entry)
    {
        failures_.push_back(CheckFailure{0, static_cast<std::size_t>(field), Message{{entry}}});
    }

    std::vector<CheckFailure> failures() && { return std::move(failures_); }

private:
    const ParGen& record_;
    std::vector<CheckFailure> failures_;
};

} // namespace

std::vector<CheckFailure> parGenCheckFailures(const ParGen& record)
{
    Checker check(record);
    if (!record.isMsTp()) {
        check.ethernet();
        const std::string& port = record.stored(ParGenField::Port);
        if (!inRange(port, 0, 65535) || number(port) == kReservedPort) check.fail(ParGenField::Port, Text::PortError);
        check.range(ParGenField::DevInstance, 0, kMaxDeviceInstance, Text::IpDeviceInstanceError);
    } else {
        check.range(ParGenField::SerMacAddress, 0, 127, Text::MacAddressError);
        check.range(ParGenField::SerMaxMaster, 1, 127, Text::MaxMasterError);
        check.range(ParGenField::SerMaxInfoFrames, 1, 100, Text::MaxInfoFramesError);
        check.range(ParGenField::SerDevInstance, 0, kMaxDeviceInstance, Text::SerialDeviceInstanceError);
        // The compiler writes the Ethernet address in this mode too: an octet
        // "300" would reach the converter as 44.
        check.ethernet();
    }
    return std::move(check).failures();
}

std::optional<CheckFailure> controlloDati(const ParGen& record)
{
    std::vector<CheckFailure> failures = parGenCheckFailures(record);
    if (failures.empty()) return std::nullopt;
    return std::move(failures.front());
}

} // namespace tessera
