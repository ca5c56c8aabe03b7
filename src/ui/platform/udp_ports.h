#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QByteArray>
#include <QObject>

#include "core/bacnet_client/udp_port.h"

namespace tessera {

// A socket of the BACnet client in the windows: the datagrams it receives
// arrive through the event loop, so no window ever waits on it.
class WindowUdpPort : public QObject, public UdpPort {
    Q_OBJECT
public:
    using QObject::QObject;

    // Listens on every interface on port, or on any free one for 0; false
    // with the system's reason (another program holds the port).
    virtual bool open(std::uint16_t port, std::string& reason) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual std::uint16_t localPort() const = 0;

signals:
    void datagramReceived(const tessera::UdpEndpoint& from, const QByteArray& bytes);
};

// Where the windows get their UDP sockets: Qt's in the program; a test may
// hand its own.
class UdpPorts {
public:
    virtual ~UdpPorts() = default;
    // A socket that is not open yet.
    virtual std::unique_ptr<WindowUdpPort> create() = 0;
};

} // namespace tessera
