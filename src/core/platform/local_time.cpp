#include "core/platform/local_time.h"

namespace tessera {

std::tm localTimeNow()
{
    return localTime(std::time(nullptr));
}

std::tm localTime(std::time_t time)
{
    std::tm local{};
    // The thread-safe forms: Windows and POSIX name them and order their arguments differently.
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    return local;
}

} // namespace tessera
