// Datagrams from the network, as the BACnet client takes them while it
// searches for devices and reads a device's object list. The input is a run
// of records: one octet of flags (1: from another sender than the device,
// 2: the request's time-out passes first), two octets of length, the datagram.
// Besides the decoders' safety, the client must end its reading once the
// device falls silent, and send at most one datagram per datagram or tick.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/bacnet_client/bacnet_wire.h"
#include "core/bacnet_client/device_discovery.h"
#include "core/bacnet_client/object_list_reader.h"

namespace {

using std::chrono::milliseconds;

class CountingPort : public tessera::UdpPort {
public:
    bool send(const tessera::UdpEndpoint&, std::span<const std::uint8_t>, std::string&) override
    {
        ++sent;
        return true;
    }
    std::size_t sent = 0;
};

constexpr tessera::UdpEndpoint kDevice{{127, 0, 0, 1}, 47809};
constexpr tessera::UdpEndpoint kOther{{127, 0, 0, 2}, 47808};
constexpr milliseconds kTimeout{100};

void decodeEveryWay(std::span<const std::uint8_t> bytes)
{
    (void)tessera::decodeDatagram(bytes);
    (void)tessera::decodeApdu(bytes);
    (void)tessera::decodeReadPropertyAck(bytes);
    (void)tessera::decodeReadPropertyMultipleAck(bytes);
    (void)tessera::decodeValues(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CountingPort port;
    tessera::DeviceDiscovery discovery(port);
    const tessera::WhoIsTarget target{kDevice, false};
    std::string reason;
    discovery.start({&target, 1}, milliseconds(0), milliseconds(1000), reason);
    tessera::ObjectListReader::Options options;
    options.timeout = kTimeout;
    options.tries = 2;
    tessera::ObjectListReader reader(port, kDevice, 1050, options);
    milliseconds now{0};
    reader.start(now);
    std::size_t events = 2;

    std::size_t pos = 0;
    while (pos + 3 <= size) {
        const std::uint8_t flags = data[pos];
        const std::size_t length = std::min<std::size_t>((data[pos + 1] << 8) | data[pos + 2], size - pos - 3);
        const std::span<const std::uint8_t> datagram(data + pos + 3, length);
        pos += 3 + length;
        if (flags & 2) {
            now += kTimeout;
            reader.tick(now);
            ++events;
        }
        const tessera::UdpEndpoint& from = (flags & 1) ? kOther : kDevice;
        discovery.receive(from, datagram);
        reader.receive(from, datagram, now);
        ++events;
        decodeEveryWay(datagram);
    }
    // The device falls silent: the reading must come to its end.
    for (int tick = 0; tick < 100 && !reader.done(); ++tick) {
        now += kTimeout;
        reader.tick(now);
        ++events;
    }
    if (!reader.done() || port.sent > events) std::abort();
    if (reader.contents().objects.size() > tessera::kMaxDeviceObjects) std::abort();
    if (discovery.devices().size() > tessera::kMaxDevices) std::abort();
    if (reader.contents().warnings.size() > 101) std::abort();
    return 0;
}
