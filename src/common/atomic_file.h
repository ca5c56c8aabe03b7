#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

// Writes the whole file or nothing: the bytes go to a temporary file in the
// same folder, are flushed to disk and the temporary file is renamed over the
// old one. Returns the system's reason when the write failed; the old file is
// then untouched.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole file; nullopt with the system's reason in *error when it cannot.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

} // namespace tessera
