#pragma once

#include <ctime>

namespace tessera {

// The calendar time now, in the machine's own time zone.
std::tm localTimeNow();
// A time in the machine's own time zone.
std::tm localTime(std::time_t time);

} // namespace tessera
