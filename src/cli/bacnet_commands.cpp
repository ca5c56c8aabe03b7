#include "cli/bacnet_commands.h"

#include <optional>
#include <string>
#include <vector>

#include "cli/bacnet_client_loop.h"
#include "cli/exit_codes.h"
#include "core/bacnet_client/bacnet_targets.h"
#include "core/ede/device_ede.h"
#include "core/base/int_conversion.h"
#include "core/platform/paths.h"

namespace tessera::cli {
namespace {

constexpr std::string_view kDiscoverUsage =
    "usage: tessera-cli discover [--target ADDRESS[:PORT]]... [--port LOCAL] [--timeout MS] [--json]\n";
constexpr std::string_view kReadUsage = "usage: tessera-cli read-objects ADDRESS[:PORT] DEVICE-INSTANCE --ede FILE "
                                        "[--port LOCAL] [--timeout MS]\n";
constexpr int kDefaultSearchMs = 3000;
constexpr int kMaxTimeoutMs = 600000;
constexpr UdpEndpoint kLimitedBroadcast{{255, 255, 255, 255}, kBacnetPort};

// A whole decimal number in min..max, nothing else.
std::optional<std::int64_t> numberIn(const std::string& text, std::int64_t min, std::int64_t max)
{
    if (text.empty() || text.size() > 10) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    const std::int64_t value = strToInt64Def(text, -1);
    if (value < min || value > max) return std::nullopt;
    return value;
}

// The options both commands share.
struct Common {
    std::optional<std::uint16_t> port;
    std::optional<int> timeout;
};

// Takes --port and --timeout at i; false when arguments[i] is neither.
bool commonOption(const std::vector<std::string>& arguments, std::size_t& i, Common& common, bool& bad)
{
    const std::string& name = arguments[i];
    if (name != "--port" && name != "--timeout") return false;
    if (i + 1 >= arguments.size()) {
        bad = true;
        return true;
    }
    const std::string& value = arguments[++i];
    if (name == "--port") {
        const auto port = numberIn(value, 0, 65535);
        bad = bad || !port || common.port;
        if (port) common.port = static_cast<std::uint16_t>(*port);
    } else {
        const auto ms = numberIn(value, 1, kMaxTimeoutMs);
        bad = bad || !ms || common.timeout;
        if (ms) common.timeout = static_cast<int>(*ms);
    }
    return true;
}

void printDevices(const std::vector<DiscoveredDevice>& devices, bool json, std::ostream& out)
{
    if (!json) {
        for (const DiscoveredDevice& d : devices) {
            out << d.instance << ' ' << endpointText(d.endpoint) << " vendor=" << d.vendorId
                << " max-apdu=" << d.maxApdu << " segmentation=" << segmentationName(d.segmentation) << '\n';
        }
        return;
    }
    out << "{\"devices\": [";
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const DiscoveredDevice& d = devices[i];
        std::string address = endpointText(d.endpoint);
        address.resize(address.rfind(':'));
        out << (i ? ",\n  " : "\n  ") << "{\"instance\": " << d.instance << ", \"address\": \"" << address
            << "\", \"port\": " << d.endpoint.port << ", \"vendor_id\": " << d.vendorId
            << ", \"max_apdu\": " << d.maxApdu << ", \"segmentation\": \"" << segmentationName(d.segmentation) << "\"}";
    }
    out << (devices.empty() ? "]}\n" : "\n]}\n");
}

int runDiscover(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    std::vector<WhoIsTarget> targets;
    Common common;
    bool json = false;
    bool bad = false;
    for (std::size_t i = 0; i < arguments.size() && !bad; ++i) {
        if (commonOption(arguments, i, common, bad)) continue;
        if (arguments[i] == "--json") {
            json = true;
        } else if (arguments[i] == "--target" && i + 1 < arguments.size()) {
            auto parsed = parseTargets(arguments[++i], kBacnetPort);
            if (const auto* reason = std::get_if<std::string>(&parsed)) {
                err << "tessera-cli discover: " << *reason << '\n' << kDiscoverUsage;
                return kUsageError;
            }
            for (const UdpEndpoint& endpoint : std::get<std::vector<UdpEndpoint>>(parsed)) {
                targets.push_back({endpoint, false});
            }
            if (targets.size() > kMaxWhoIsTargets) {
                err << "tessera-cli discover: more than " << kMaxWhoIsTargets << " addresses to search\n";
                return kUsageError;
            }
        } else {
            err << "tessera-cli discover: unexpected argument \"" << arguments[i] << "\"\n";
            bad = true;
        }
    }
    if (bad) {
        err << kDiscoverUsage;
        return kUsageError;
    }
    // Without a target: every device of the network the system sends broadcasts to.
    if (targets.empty()) targets.push_back({kLimitedBroadcast, true});

    const auto socket = openClientSocket(common.port, kBacnetPort, "discover", err);
    if (!socket) return 1;
    DeviceDiscovery discovery(*socket);
    std::string reason;
    if (!discovery.start(targets, steadyNow(), std::chrono::milliseconds(common.timeout.value_or(kDefaultSearchMs)),
                         reason)) {
        err << "tessera-cli discover: cannot send Who-Is: " << reason << '\n';
        return 1;
    }
    runDiscovery(*socket, discovery);
    if (discovery.sendFailures() > 0) {
        err << "warning: Who-Is could not be sent to " << discovery.sendFailures() << " address(es), last: " << reason
            << '\n';
    }
    if (discovery.refused() > 0) {
        err << "warning: " << discovery.refused() << " malformed datagram(s) refused, last: " << discovery.lastRefusal()
            << '\n';
    }
    if (discovery.routed() > 0) {
        err << "warning: " << discovery.routed()
            << " device(s) behind a BACnet router answered and are not listed: read their EDE file\n";
    }
    const std::vector<DiscoveredDevice> devices = discovery.devices();
    printDevices(devices, json, out);
    // A device behind a router, or one whose datagrams were refused, did answer: none is listed, not none answered.
    if (devices.empty()) {
        err << (discovery.routed() > 0 || discovery.refused() > 0 ? "No device listed.\n" : "No device answered.\n");
    }
    return devices.empty() ? 1 : 0;
}

int runReadObjects(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> positional;
    std::optional<std::string> ede;
    Common common;
    bool bad = false;
    for (std::size_t i = 0; i < arguments.size() && !bad; ++i) {
        if (commonOption(arguments, i, common, bad)) continue;
        if (arguments[i] == "--ede" && i + 1 < arguments.size() && !ede) {
            ede = arguments[++i];
        } else if (!arguments[i].starts_with("--") && positional.size() < 2) {
            positional.push_back(arguments[i]);
        } else {
            err << "tessera-cli read-objects: unexpected argument \"" << arguments[i] << "\"\n";
            bad = true;
        }
    }
    if (bad || positional.size() != 2 || !ede) {
        err << kReadUsage;
        return kUsageError;
    }
    const auto device = parseEndpoint(positional[0], kBacnetPort);
    if (const auto* reason = std::get_if<std::string>(&device)) {
        err << "tessera-cli read-objects: " << *reason << '\n' << kReadUsage;
        return kUsageError;
    }
    // 4194303 is the wildcard, which names no device of its own.
    const auto instance = numberIn(positional[1], 0, kMaxInstance - 1);
    if (!instance) {
        err << "tessera-cli read-objects: the device instance must be a number 0 to " << kMaxInstance - 1 << '\n'
            << kReadUsage;
        return kUsageError;
    }
    const UdpEndpoint address = std::get<UdpEndpoint>(device);

    const auto socket = openClientSocket(common.port, kBacnetPort, "read-objects", err);
    if (!socket) return 2;
    ObjectListReader::Options options;
    if (common.timeout) options.timeout = std::chrono::milliseconds(*common.timeout);
    ObjectListReader reader(*socket, address, static_cast<std::uint32_t>(*instance), options);
    runReader(*socket, reader);
    for (const std::string& warning : reader.contents().warnings) err << "warning: " << warning << '\n';
    if (const auto& failure = reader.failure()) {
        const char* what = " refused: ";
        if (failure->kind == ReadFailure::Kind::NoAnswer) what = " did not answer: ";
        if (failure->kind == ReadFailure::Kind::Garbled) what = " answered with malformed datagrams only: ";
        err << "tessera-cli read-objects: device " << *instance << " at " << endpointText(address) << what
            << failure->reason << "\nNothing was written.\n";
        return 2;
    }
    const DeviceContents& contents = reader.contents();
    const std::filesystem::path file = pathFromUtf8(*ede);
    out << "read " << contents.objects.size() << " objects of the types the converter serves (" << contents.listed
        << " listed) from device " << *instance << " into " << utf8FromPath(file) << '\n';
    if (!out.flush()) return kOutputFailed;
    if (IoResult saved = saveDeviceEde(file, contents, address, edeDateToday()); !saved) {
        err << "tessera-cli read-objects: cannot write " << formatIoError(saved.error()) << '\n';
        return 1;
    }
    return 0;
}

} // namespace

Command discoverCommand()
{
    return {"discover", "discover [--target ADDRESS[:PORT]]... [--port LOCAL] [--timeout MS] [--json]",
            "lists the BACnet/IP devices that answer Who-Is (a broadcast without --target), one line each: instance, "
            "address:port, vendor id, max APDU, segmentation; listens on 47808 when free, --port 0 any free port",
            runDiscover,
            "0 a device is listed, 1 none is (none answered, or only devices behind a router or malformed datagrams)"};
}

Command readObjectsCommand()
{
    return {"read-objects", "read-objects ADDRESS[:PORT] DEVICE-INSTANCE --ede FILE [--port LOCAL] [--timeout MS]",
            "reads the objects of a BACnet/IP device (names, descriptions, units, commandable) and writes them as "
            "the EDE file FILE; an object the device lists but answers as unknown is left out with a warning",
            runReadObjects,
            "0 written, 1 the file could not be written, 2 the device did not answer, refused or answered only with "
            "malformed datagrams"};
}

} // namespace tessera::cli
