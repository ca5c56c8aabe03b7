#pragma once

#include <memory>
#include <vector>

#include <QCanBus>
#include <QCanBusDevice>
#include <QCanBusFrame>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>

namespace tessera {

// A node on Qt's virtual CAN bus (the virtualcan plugin), on 127.0.0.1 at a
// port of the test's own: the first device on a loopback address starts the
// bus's server in this process, the others join it. The plugin keeps one
// server a process, on the port it started with, so every sender of a test
// program takes that one port. It plays the frames a test needs to the
// devices listening there.
class VirtualCanSender {
public:
    VirtualCanSender() : port_(processPort()) {}

    QString interfaceName() const { return QStringLiteral("tcp://127.0.0.1:%1/can0").arg(port_); }
    quint16 port() const { return port_; }

    // Joins the bus, CAN FD allowed; false when it could not within two seconds.
    bool connect()
    {
        device_.reset(QCanBus::instance()->createDevice(QStringLiteral("virtualcan"), interfaceName()));
        if (!device_) return false;
        device_->setConfigurationParameter(QCanBusDevice::CanFdKey, true);
        if (!device_->connectDevice()) return false;
        const QDeadlineTimer deadline(2000);
        while (device_->state() != QCanBusDevice::ConnectedState && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return device_->state() == QCanBusDevice::ConnectedState;
    }

    bool send(const QCanBusFrame& frame) { return device_ && device_->writeFrame(frame); }
    bool play(const std::vector<QCanBusFrame>& frames)
    {
        for (const QCanBusFrame& frame : frames) {
            if (!send(frame)) return false;
        }
        return true;
    }

    static QCanBusFrame frame(quint32 identifier, const QByteArray& data, bool extended = false)
    {
        QCanBusFrame frame(identifier, data);
        frame.setExtendedFrameFormat(extended);
        return frame;
    }

private:
    // A port nobody listened on at the first call: the one the system hands a server on port 0.
    static quint16 processPort()
    {
        static const quint16 port = [] {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            return probe.serverPort();
        }();
        return port;
    }

    quint16 port_;
    std::unique_ptr<QCanBusDevice> device_;
};

} // namespace tessera
