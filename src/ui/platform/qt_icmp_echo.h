#pragma once

#include <QObject>

#include "core/platform/icmp_echo.h"

namespace tessera {

// The system's ICMP echo for the windows: each request blocks a worker
// thread, never the window, and its answer arrives through the event loop.
class QtIcmpEcho : public QObject, public IcmpEcho {
    Q_OBJECT
public:
    explicit QtIcmpEcho(QObject* parent = nullptr);

    void echo(const std::array<std::uint8_t, 4>& address, std::size_t payloadSize, std::chrono::milliseconds timeout,
              ResultHandler done) override;
};

} // namespace tessera
