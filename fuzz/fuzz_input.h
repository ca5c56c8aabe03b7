#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tessera::fuzzing {

// The fuzzer's bytes as a text.
inline std::string_view asText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// A private folder for this process, removed at exit; the readers under test
// take paths, so each input is written to a file in it first.
const std::filesystem::path& scratchFolder();

// Writes the bytes to name in the scratch folder (plainly: no flush to disk,
// the fuzzer writes thousands of files a second) and returns its path.
std::filesystem::path writeScratchFile(std::string_view name, std::string_view bytes);

// Splits the input at NUL bytes (which no file of a configuration holds)
// into exactly count parts; missing parts are empty.
std::vector<std::string_view> splitAtNul(std::string_view bytes, std::size_t count);

} // namespace tessera::fuzzing
