#include "core/platform/local_time.h"

namespace tessera {

std::tm localTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The thread-safe forms: Windows and POSIX name them and order their arguments differently.
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

} // namespace tessera
