#include "ui/platform/qt_can_bus.h"

#include <QCanBus>
#include <QCanBusDevice>
#include <QCanBusFrame>
#include <QDateTime>

namespace tessera {

std::optional<CanFrame> canFrameOf(const QCanBusFrame& frame, QtFrameKind& kind)
{
    kind = QtFrameKind::Error;
    const QByteArray payload = frame.payload();
    if (frame.hasFlexibleDataRateFormat()) {
        kind = QtFrameKind::CanFd;
        return std::nullopt;
    }
    const bool data = frame.frameType() == QCanBusFrame::DataFrame;
    if (!data && frame.frameType() != QCanBusFrame::RemoteRequestFrame) return std::nullopt;
    CanFrame canFrame;
    canFrame.identifier = frame.frameId();
    canFrame.extended = frame.hasExtendedFrameFormat();
    canFrame.remote = !data;
    canFrame.length = static_cast<std::uint8_t>(std::min<qsizetype>(payload.size(), 255));
    if (!isClassicFrame(canFrame)) return std::nullopt;
    // A remote request's payload only says how many bytes it asks for.
    if (data) std::copy(payload.begin(), payload.end(), canFrame.data.begin());
    const QCanBusFrame::TimeStamp stamp = frame.timeStamp();
    canFrame.time = stamp.seconds() * 1000000 + stamp.microSeconds();
    // Some adapters stamp nothing: the time it was handed over instead.
    if (canFrame.time == 0) canFrame.time = QDateTime::currentMSecsSinceEpoch() * 1000;
    kind = QtFrameKind::Classic;
    return canFrame;
}

QtCanBus::QtCanBus(QObject* parent) : WindowCanBus(parent)
{
}

QtCanBus::~QtCanBus()
{
    close();
}

bool QtCanBus::open(const QString& plugin, const QString& interface, std::uint32_t bitRate, QString& reason)
{
    close();
    QString error;
    std::unique_ptr<QCanBusDevice> device(QCanBus::instance()->createDevice(plugin, interface, &error));
    if (!device) {
        reason = error;
        return false;
    }
    if (bitRate > 0) device->setConfigurationParameter(QCanBusDevice::BitRateKey, bitRate);
    connect(device.get(), &QCanBusDevice::framesReceived, this, &QtCanBus::readFrames);
    connect(device.get(), &QCanBusDevice::errorOccurred, this, &QtCanBus::reportError);
    connect(device.get(), &QCanBusDevice::stateChanged, this, [this](QCanBusDevice::CanBusDeviceState state) {
        if (state == QCanBusDevice::UnconnectedState && device_ && device_->error() == QCanBusDevice::NoError)
            emit failed(tr("The connection was closed."));
    });
    if (!device->connectDevice()) {
        reason = device->errorString();
        return false;
    }
    device_ = device.release();
    device_->setParent(this);
    return true;
}

void QtCanBus::close()
{
    if (!device_) return;
    QCanBusDevice* device = device_;
    device_ = nullptr;
    device->disconnect(this);
    device->disconnectDevice();
    device->deleteLater();
}

void QtCanBus::readFrames()
{
    if (!device_) return;
    ReceivedFrames received;
    const QList<QCanBusFrame> frames = device_->readAllFrames();
    received.frames.reserve(static_cast<std::size_t>(frames.size()));
    for (const QCanBusFrame& frame : frames) {
        QtFrameKind kind = QtFrameKind::Classic;
        if (const auto canFrame = canFrameOf(frame, kind)) {
            received.frames.push_back(*canFrame);
        } else if (kind == QtFrameKind::CanFd) {
            ++received.canFdFrames;
        } else {
            ++received.errorFrames;
        }
    }
    if (!received.frames.empty() || received.canFdFrames > 0 || received.errorFrames > 0) emit framesReceived(received);
}

void QtCanBus::reportError()
{
    if (device_) emit failed(device_->errorString());
}

QStringList QtCanBuses::plugins() const
{
    return QCanBus::instance()->plugins();
}

QList<CanInterface> QtCanBuses::interfaces(const QString& plugin) const
{
    QList<CanInterface> listed;
    const QList<QCanBusDeviceInfo> devices = QCanBus::instance()->availableDevices(plugin);
    for (const QCanBusDeviceInfo& device : devices) listed.append({device.name(), device.description()});
    return listed;
}

bool QtCanBuses::setsBitRate(const QString& plugin) const
{
    return plugin != QLatin1String("socketcan");
}

} // namespace tessera
