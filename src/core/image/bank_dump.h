#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tessera {

enum class BankKind { Bank1, Bank2 };

// Bank 1 is always 34816 bytes; bank 2 is 48 bytes per request.
std::optional<BankKind> bankKindBySize(std::size_t size);

// Readable text of a bank image, one field or one record per line so that
// two dumps can be compared with diff.
std::string dumpBank1(std::span<const std::uint8_t> bank);
std::string dumpBank2(std::span<const std::uint8_t> bank);

} // namespace tessera
