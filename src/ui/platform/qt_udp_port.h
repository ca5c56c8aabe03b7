#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <QObject>
#include <QUdpSocket>

#include "core/bacnet_client/udp_port.h"

namespace tessera {

// The BACnet client's socket in the windows: Qt's UDP socket, whose
// datagrams arrive through the event loop, so no window ever waits on it.
class QtUdpPort : public QObject, public UdpPort {
    Q_OBJECT
public:
    explicit QtUdpPort(QObject* parent = nullptr);

    // Listens on every interface: on preferred when it is free, else on any
    // free port (takenPreferred() then says so). False with the reason.
    bool open(std::uint16_t preferred, std::string& reason);
    void close();
    bool isOpen() const;
    bool takenPreferred() const { return takenPreferred_; }
    std::uint16_t localPort() const;

    bool send(const UdpEndpoint& to, std::span<const std::uint8_t> datagram, std::string& reason) override;

signals:
    void datagramReceived(const tessera::UdpEndpoint& from, const QByteArray& bytes);

private:
    void readPending();

    QUdpSocket socket_;
    bool takenPreferred_ = false;
};

} // namespace tessera
