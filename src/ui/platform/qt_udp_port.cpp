#include "ui/platform/qt_udp_port.h"

#include <QHostAddress>
#include <QNetworkDatagram>

namespace tessera {
namespace {

// A BACnet/IP datagram is at most 1497 octets; anything longer is cut and then refused as malformed.
constexpr qint64 kLargestDatagram = 2048;

} // namespace

QtUdpPort::QtUdpPort(QObject* parent) : WindowUdpPort(parent)
{
    connect(&socket_, &QUdpSocket::readyRead, this, &QtUdpPort::readPending);
}

bool QtUdpPort::open(std::uint16_t port, std::string& reason)
{
    close();
    // No address sharing: another program's socket on the port must not steal the answers.
    if (socket_.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress)) return true;
    reason = socket_.errorString().toStdString();
    return false;
}

void QtUdpPort::close()
{
    socket_.close();
}

bool QtUdpPort::isOpen() const
{
    return socket_.state() == QAbstractSocket::BoundState;
}

std::uint16_t QtUdpPort::localPort() const
{
    return socket_.localPort();
}

bool QtUdpPort::send(const UdpEndpoint& to, std::span<const std::uint8_t> datagram, std::string& reason)
{
    const QHostAddress address((static_cast<quint32>(to.address[0]) << 24) | (to.address[1] << 16) |
                               (to.address[2] << 8) | to.address[3]);
    const qint64 sent = socket_.writeDatagram(reinterpret_cast<const char*>(datagram.data()),
                                              static_cast<qint64>(datagram.size()), address, to.port);
    if (sent == static_cast<qint64>(datagram.size())) return true;
    reason = socket_.errorString().toStdString();
    return false;
}

void QtUdpPort::readPending()
{
    while (socket_.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_.receiveDatagram(kLargestDatagram);
        bool ipv4 = false;
        const quint32 sender = datagram.senderAddress().toIPv4Address(&ipv4);
        if (!ipv4 || datagram.senderPort() <= 0) continue;
        const UdpEndpoint from{{static_cast<std::uint8_t>(sender >> 24), static_cast<std::uint8_t>(sender >> 16),
                                static_cast<std::uint8_t>(sender >> 8), static_cast<std::uint8_t>(sender)},
                               static_cast<std::uint16_t>(datagram.senderPort())};
        emit datagramReceived(from, datagram.data());
    }
}

} // namespace tessera
