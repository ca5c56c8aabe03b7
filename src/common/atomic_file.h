#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/io_error.h"

namespace tessera {

// Writes the whole file or nothing: the bytes go to a temporary file in the
// same folder, are flushed to disk and the temporary file is renamed over the
// old one. A failed write leaves the old file untouched.
IoResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole file; nullopt, with the file and the system's reason in
// *error, when it cannot.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, IoError* error = nullptr);

} // namespace tessera
