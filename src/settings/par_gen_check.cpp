#include "settings/par_gen_check.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/int_conversion.h"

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

void checkOctets(const std::array<std::string, 4>& octets, int firstEntry, std::vector<int>& failures)
{
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (!inRange(octets[i], 0, 255)) failures.push_back(firstEntry + static_cast<int>(i));
    }
}

} // namespace

std::vector<int> parGenCheckFailures(const ParGen& record)
{
    std::vector<int> failures;
    if (!record.isMsTp()) {
        checkOctets(record.bacnetMasterIp, kEntryIpAddress1, failures);
        checkOctets(record.bacnetMasterSm, kEntrySubnetMask1, failures);
        // A disabled gateway is sent as 255.255.255.255, so its octets may hold anything.
        if (record.bacnetMasterEnGat) checkOctets(record.bacnetMasterGat, kEntryGateway1, failures);
        if (!inRange(record.bacnetMasterPort, 0, 65535) || number(record.bacnetMasterPort) == kReservedPort) {
            failures.push_back(kEntryPort);
        }
        if (!inRange(record.bacnetMasterDevInstance, 0, kMaxDeviceInstance)) failures.push_back(kEntryIpDevInstance);
    } else {
        if (!inRange(record.bacnetMasterSerMacAddress, 0, 127)) failures.push_back(kEntryMacAddress);
        if (!inRange(record.bacnetMasterSerMaxMaster, 1, 127)) failures.push_back(kEntryMaxMaster);
        if (!inRange(record.bacnetMasterSerMaxInfoFrames, 1, 100)) failures.push_back(kEntryMaxInfoFrames);
        if (!inRange(record.bacnetMasterSerDevInstance, 0, kMaxDeviceInstance)) {
            failures.push_back(kEntrySerDevInstance);
        }
    }
    return failures;
}

std::optional<int> controlloDati(const ParGen& record)
{
    const std::vector<int> failures = parGenCheckFailures(record);
    if (failures.empty()) return std::nullopt;
    return failures.front();
}

} // namespace tessera
