#include "core/bacnet_client/device_discovery.h"

#include <algorithm>

#include "core/language/text_entries.h"

namespace tessera {

bool DeviceDiscovery::start(std::span<const WhoIsTarget> targets, std::chrono::milliseconds now,
                            std::chrono::milliseconds timeout, std::string& reason)
{
    deadline_ = now + timeout;
    const Bytes apdu = whoIsApdu();
    std::size_t sent = 0;
    for (const WhoIsTarget& target : targets) {
        const Bytes datagram = bvlcDatagram(apdu, false, target.broadcast);
        std::string why;
        if (!port_.send(target.endpoint, datagram, why)) {
            ++sendFailures_;
            reason = endpointText(target.endpoint) + ": " + why;
            continue;
        }
        ++sent;
        if (target.broadcast) {
            broadcast_ = true;
        } else {
            waitingFor_.insert(target.endpoint);
        }
    }
    return sent > 0;
}

void DeviceDiscovery::receive(const UdpEndpoint& from, std::span<const std::uint8_t> datagram)
{
    const auto refuse = [&](const std::string& why) {
        ++refused_;
        lastRefusal_ = endpointText(from) + ": " + why;
    };
    const auto npdu = decodeDatagram(datagram);
    if (const auto* error = std::get_if<WireError>(&npdu)) return refuse(error->reason);
    const auto& content = std::get<std::optional<NpduContent>>(npdu);
    if (!content) return;
    const auto apdu = decodeApdu(content->apdu);
    if (const auto* error = std::get_if<WireError>(&apdu)) return refuse(error->reason);
    const auto* iAm = std::get_if<IAm>(&std::get<Apdu>(apdu));
    if (!iAm) return;
    if (content->sourceNetwork) {
        ++routed_;
        return;
    }
    const DiscoveredDevice device{iAm->instance, from, iAm->maxApdu, iAm->segmentation, iAm->vendorId};
    if (std::find(devices_.begin(), devices_.end(), device) == devices_.end()) {
        // A device that answers twice with other figures is listed with the first.
        const bool known = std::any_of(devices_.begin(), devices_.end(), [&](const DiscoveredDevice& d) {
            return d.instance == device.instance && d.endpoint == device.endpoint;
        });
        if (!known && devices_.size() < kMaxDevices) devices_.push_back(device);
    }
    waitingFor_.erase(from);
}

bool DeviceDiscovery::finished(std::chrono::milliseconds now) const
{
    return now >= deadline_ || (!broadcast_ && waitingFor_.empty());
}

std::vector<DiscoveredDevice> DeviceDiscovery::devices() const
{
    std::vector<DiscoveredDevice> sorted = devices_;
    std::sort(sorted.begin(), sorted.end(), [](const DiscoveredDevice& a, const DiscoveredDevice& b) {
        return a.instance != b.instance ? a.instance < b.instance : a.endpoint < b.endpoint;
    });
    return sorted;
}

Message searchOutcome(std::size_t listed, std::size_t routed, std::size_t refused, const std::string& lastRefusal)
{
    if (listed == 0 && routed == 0 && refused == 0) return Message{{Text::FindNoDevice}};
    Message outcome;
    if (listed > 0) outcome.parts = {Text::FindDevicesAnswered, std::to_string(listed)};
    if (routed > 0) {
        if (listed > 0) outcome.parts.emplace_back(std::string(" "));
        outcome.parts.insert(outcome.parts.end(), {std::to_string(routed), Text::FindRoutedLeftOut});
    }
    // Answers that could not be read are answers: they are named, not taken for silence.
    if (refused > 0) {
        if (!outcome.parts.empty()) outcome.parts.emplace_back(std::string("\n"));
        outcome.parts.insert(outcome.parts.end(), {Text::FindMalformedRefused, lastRefusal});
    }
    return outcome;
}

} // namespace tessera
