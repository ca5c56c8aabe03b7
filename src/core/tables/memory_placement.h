#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/tables/exchange_memory.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

// The bytes of the exchange memory that a configuration's rows take, as an
// import (EDE objects, a device on the network, a CAN database, frames seen
// on the bus) places its new values around them.
class UsedBytes {
public:
    // Takes the bytes that the enabled rows in use of a table name, as the
    // compiler reads them: a request's value at Position over NByte bytes
    // when NByte is a number (a value of at most one byte takes its byte), a
    // frame's data bytes up to its Dimension. A disabled row takes none: the
    // converter leaves its bytes to others. A position outside 0..1439 takes
    // no byte.
    void takeRows(const StoredTableDescriptor& table, const TextTable& rows, int bacnetType);

    // Takes count bytes from first on, those inside the memory.
    void take(std::int64_t first, std::int64_t count);

    bool used(std::size_t position) const { return position < kExchangeMemorySize && bytes_.test(position); }
    // The first byte after every byte taken; 0 when none is.
    std::uint32_t end() const { return end_; }

private:
    std::bitset<kExchangeMemorySize> bytes_;
    std::uint32_t end_ = 0;
};

// The one rule of every import for where a value goes: the first of count
// bytes that go together (a request's value, the signal bytes of a frame),
// or nullopt when they do not fit. The rule is: the lowest run of free bytes
// that holds all count of them, so a value is never split, gaps between the
// values in use are filled and nothing passes position 1439.
std::optional<std::uint32_t> placeBytes(const UsedBytes& used, std::uint32_t count);

} // namespace tessera
