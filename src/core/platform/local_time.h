#pragma once

#include <ctime>

namespace tessera {

// The calendar time now, in the machine's own time zone.
std::tm localTimeNow();

} // namespace tessera
