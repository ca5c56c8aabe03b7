#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/can_bus/can_frame.h"

namespace tessera {

// What an adapter handed over at once: its classic frames in the order heard,
// and what it heard that the converter cannot take.
struct ReceivedFrames {
    std::vector<CanFrame> frames;
    std::uint64_t canFdFrames = 0;
    // Error frames of the controller, and frames no classic bus carries.
    std::uint64_t errorFrames = 0;
};

// An interface a plugin lists: its name (what open() takes) and its description.
struct CanInterface {
    QString name;
    QString description;
};

// One CAN adapter in the windows. It only listens: there is no way to send
// a frame through it. The frames arrive through the event loop, so no
// window ever waits on the bus.
class WindowCanBus : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens a plugin's interface; bitRate in bit/s is set where the plugin
    // takes it before connecting (0 leaves the adapter's own). False with
    // the reason when it cannot; a connection that fails later reports
    // through failed().
    virtual bool open(const QString& plugin, const QString& interface, std::uint32_t bitRate, QString& reason) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

signals:
    void framesReceived(const tessera::ReceivedFrames& received);
    // The adapter reported an error or lost its connection; it stays open
    // until close() when it still works.
    void failed(const QString& reason);
};

// Where the windows get their CAN adapters: Qt SerialBus in the program; a
// test may hand its own.
class CanBuses {
public:
    virtual ~CanBuses() = default;
    virtual QStringList plugins() const = 0;
    // What the plugin lists (nothing where its driver is not installed).
    virtual QList<CanInterface> interfaces(const QString& plugin) const = 0;
    // Whether the plugin takes the bit rate from the program: a SocketCAN
    // interface keeps the one `ip link` gave it.
    virtual bool setsBitRate(const QString& plugin) const = 0;
    virtual std::unique_ptr<WindowCanBus> create() = 0;
};

} // namespace tessera
