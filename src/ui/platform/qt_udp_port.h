#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <QUdpSocket>

#include "ui/platform/udp_ports.h"

namespace tessera {

// The BACnet client's socket in the windows: Qt's UDP socket.
class QtUdpPort : public WindowUdpPort {
    Q_OBJECT
public:
    explicit QtUdpPort(QObject* parent = nullptr);

    bool open(std::uint16_t port, std::string& reason) override;
    void close() override;
    bool isOpen() const override;
    std::uint16_t localPort() const override;

    bool send(const UdpEndpoint& to, std::span<const std::uint8_t> datagram, std::string& reason) override;

private:
    void readPending();

    QUdpSocket socket_;
};

// The program's sockets: Qt's.
class QtUdpPorts : public UdpPorts {
public:
    std::unique_ptr<WindowUdpPort> create() override { return std::make_unique<QtUdpPort>(); }
};

} // namespace tessera
