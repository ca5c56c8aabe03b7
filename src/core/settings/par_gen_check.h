#pragma once

#include <optional>
#include <vector>

#include "core/language/check_failure.h"
#include "core/settings/par_gen.h"

namespace tessera {

// Every failed check of the record for its BACnet type, in the order they are
// checked; empty when the record is valid. Each failure names its field (as
// the column) and holds one entry. The device names, the lists and the CAN
// bit rate are never checked, nor the values only the other type uses.
std::vector<CheckFailure> parGenCheckFailures(const ParGen& record);

// The first failed check, the message the window shows;
// nullopt when the record may be saved.
std::optional<CheckFailure> controlloDati(const ParGen& record);

} // namespace tessera
