#include "ui/platform/qt_icmp_echo.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include "core/update/system_icmp_echo.h"

namespace tessera {

QtIcmpEcho::QtIcmpEcho(QObject* parent) : QObject(parent)
{
}

void QtIcmpEcho::echo(const std::array<std::uint8_t, 4>& address, std::size_t payloadSize,
                      std::chrono::milliseconds timeout, ResultHandler done)
{
    // The worker holds only copies: once this object is gone its answer is
    // dropped, and the thread ends by itself after the time-out.
    QtConcurrent::run([address, payloadSize, timeout] {
        return sendSystemIcmpEcho(address, payloadSize, timeout);
    }).then(this, [done = std::move(done)](const EchoResult& result) { done(result); });
}

} // namespace tessera
