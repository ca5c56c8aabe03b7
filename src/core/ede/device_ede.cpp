#include "core/ede/device_ede.h"

#include <cstdio>
#include <ctime>

#include "core/base/atomic_file.h"
#include "core/platform/local_time.h"

namespace tessera {
namespace {

constexpr std::string_view kEol = "\r\n";
constexpr std::string_view kMarker = "#mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;optional;"
                                     "optional;optional;optional;optional;optional;optional;optional;optional";
constexpr std::string_view kTitles =
    "# keyname;device obj.-instance;object-name;object-type;object-instance;description;present-value-default;"
    "min-present-value;max-present-value;settable;supports COV;hi-limit;low-limit;state-text-reference;unit-code;"
    "vendor-specific-address";

// A field as the reader gives it back: quoted when a ';' would split it or a
// leading quote would be taken as quoting.
std::string field(std::string_view text)
{
    const std::string clean = edeFieldText(text);
    if (clean.find(';') == std::string::npos && !clean.starts_with('"')) return clean;
    std::string quoted = "\"";
    for (char c : clean) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

// Keynames made of the label ("AI 3" -> "AI3"), unique within the device.
std::string keyname(const ObjectId& id)
{
    std::string key = objectLabel(id);
    std::erase(key, ' ');
    return key;
}

void appendLine(std::string& out, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ';';
        out += fields[i];
    }
    out += kEol;
}

} // namespace

std::string edeFieldText(std::string_view text)
{
    std::string out = edeBlankedText(text);
    // U+FFFE and U+FFFF (EF BF BE, EF BF BF) become U+FFFD (EF BF BD), as long in UTF-8.
    for (std::size_t i = 0; i + 2 < out.size(); ++i) {
        if (out.compare(i, 2, "\xEF\xBF") == 0 && (out[i + 2] == '\xBE' || out[i + 2] == '\xBF')) out[i + 2] = '\xBD';
    }
    return out;
}

std::string deviceEdeText(const DeviceContents& contents, const UdpEndpoint& address, std::string_view date)
{
    const std::string instance = std::to_string(contents.instance);
    const std::string deviceName = contents.name.empty() ? "Device " + instance : edeFieldText(contents.name);
    std::string out = "\xEF\xBB\xBF";
    appendLine(out, {"PROJECT_NAME", field(deviceName)});
    appendLine(out, {"VERSION_OF_REFERENCEFILE", "1"});
    appendLine(out, {"TIMESTAMP_OF_LAST_CHANGE", std::string(date)});
    appendLine(out, {"AUTHOR_OF_LAST_CHANGE", "Tessera"});
    appendLine(out, {"VERSION_OF_LAYOUT", "2.2"});
    out += "#Read from BACnet device " + instance + " at " + endpointText(address);
    out += kEol;
    out += kMarker;
    out += kEol;
    out += kTitles;
    out += kEol;
    const ObjectId device{bacnet::kDeviceType, contents.instance};
    appendLine(
        out, {keyname(device), instance, field(deviceName), "8", instance, "", "", "", "", "", "", "", "", "", "", ""});
    for (const DeviceObject& object : contents.objects) {
        appendLine(out, {keyname(object.id), instance, field(object.name), std::to_string(object.id.type),
                         std::to_string(object.id.instance), field(object.description), "", "", "",
                         object.commandable ? "Y" : "N", "", "", "", "",
                         object.units ? std::to_string(*object.units) : std::string(), ""});
    }
    return out;
}

std::vector<EdeObject> deviceEdeObjects(const DeviceContents& contents, const UdpEndpoint& address)
{
    return readEdeBytes(deviceEdeText(contents, address, edeDateToday())).objects;
}

IoResult saveDeviceEde(const std::filesystem::path& file, const DeviceContents& contents, const UdpEndpoint& address,
                       std::string_view date)
{
    return writeFileAtomically(file, deviceEdeText(contents, address, date));
}

std::string edeDateToday()
{
    const std::tm local = localTimeNow();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

} // namespace tessera
