#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/ede/ede_file.h"
#include "core/bacnet_client/object_list_reader.h"
#include "core/base/io_error.h"

namespace tessera {

// A device's text as an EDE field can hold it: control characters (C0 such
// as line breaks, tabs and NUL, DEL, and C1 such as U+0085) become blanks
// and the noncharacters U+FFFE and U+FFFF U+FFFD, then blanks at both ends
// go, as the EDE reader trims every field.
std::string edeFieldText(std::string_view text);

// What was read of a device as an EDE file in the standard layout: UTF-8
// with a byte-order mark, ';' between fields, CR LF, the header lines, the
// "#mandatory" marker on the seventh line and the column titles on the
// eighth; the device itself first, then its objects in list order. A field
// holding ';' or starting with a quote is quoted. date is the
// TIMESTAMP_OF_LAST_CHANGE, such as "2026-12-20".
std::string deviceEdeText(const DeviceContents& contents, const UdpEndpoint& address, std::string_view date);

// The objects of a device as the import window takes them: exactly those
// the EDE reader reads from deviceEdeText, so a device and its saved EDE file
// give the same choices and the same requests.
std::vector<EdeObject> deviceEdeObjects(const DeviceContents& contents, const UdpEndpoint& address);

// Save as EDE: deviceEdeText written atomically.
IoResult saveDeviceEde(const std::filesystem::path& file, const DeviceContents& contents, const UdpEndpoint& address,
                       std::string_view date);

// Today's date as the EDE header gives it, "YYYY-MM-DD".
std::string edeDateToday();

} // namespace tessera
