#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/io_error.h"
#include "core/tables/configuration_files.h"

namespace tessera {

// One bank file as Update Device or tessera-cli compile left it in the bin folder.
struct WrittenBank {
    std::string name; // "bank1.bin"
    bool present = false;
    std::size_t size = 0;
    // When it was written, in seconds since 1970 (UTC).
    std::time_t written = 0;
    // CRC-32 of the whole file (the polynomial of zip, PNG and Ethernet):
    // what 7-Zip, "crc32 FILE" or "gzip -l" show for the same bytes.
    std::uint32_t crc32 = 0;
};

struct WrittenBanks {
    std::array<WrittenBank, 2> banks;
    // Both files there and the configuration compiled: whether they hold
    // exactly what it compiles to now.
    std::optional<bool> matchConfiguration;
    // A bank file that exists but cannot be read.
    std::optional<IoError> error;

    bool anyPresent() const { return banks[0].present || banks[1].present; }
};

// Reads the two bank files of a configuration, if any, and compares them
// with what the configuration compiles to now.
WrittenBanks readWrittenBanks(const ConfigurationFiles& files);

// "1A2B3C4D": eight upper-case hexadecimal digits.
std::string crc32Text(std::uint32_t crc);

} // namespace tessera
