#pragma once

#include <memory>

#include "ui/platform/can_buses.h"

class QCanBusDevice;
class QCanBusFrame;

namespace tessera {

// A frame of Qt SerialBus as the core takes it; nullopt for a CAN FD frame,
// an error frame or one no classic bus carries (kind says which).
enum class QtFrameKind { Classic, CanFd, Error };
std::optional<CanFrame> canFrameOf(const QCanBusFrame& frame, QtFrameKind& kind);

// An adapter through Qt SerialBus (QCanBus, QCanBusDevice).
class QtCanBus : public WindowCanBus {
    Q_OBJECT
public:
    explicit QtCanBus(QObject* parent = nullptr);
    ~QtCanBus() override;

    bool open(const QString& plugin, const QString& interface, std::uint32_t bitRate, QString& reason) override;
    void close() override;
    bool isOpen() const override { return device_ != nullptr; }

private:
    void readFrames();
    void reportError();

    QCanBusDevice* device_ = nullptr;
};

// The program's adapters: every plugin Qt SerialBus finds.
class QtCanBuses : public CanBuses {
public:
    QStringList plugins() const override;
    QList<CanInterface> interfaces(const QString& plugin) const override;
    bool setsBitRate(const QString& plugin) const override;
    std::unique_ptr<WindowCanBus> create() override { return std::make_unique<QtCanBus>(); }
};

} // namespace tessera
