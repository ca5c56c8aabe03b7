#pragma once

#include <QString>

#include "ui/platform/can_buses.h"

namespace tessera {

// An adapter that hands over the frames a test or a benchmark gives it, as
// Qt SerialBus hands over those of a bus.
class StandInCanBus : public WindowCanBus {
public:
    bool open(const QString&, const QString& interface, std::uint32_t rate, QString&) override
    {
        interface_ = interface;
        bitRate = rate;
        open_ = true;
        return true;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void hand(const ReceivedFrames& received) { emit framesReceived(received); }

    std::uint32_t bitRate = 0;

private:
    QString interface_;
    bool open_ = false;
};

// One plugin, "stand-in", with one interface; the adapter made last is at hand.
class StandInCanBuses : public CanBuses {
public:
    QStringList plugins() const override { return {QStringLiteral("stand-in")}; }
    QList<CanInterface> interfaces(const QString&) const override { return {{QStringLiteral("can0"), QString()}}; }
    bool setsBitRate(const QString&) const override { return true; }
    std::unique_ptr<WindowCanBus> create() override
    {
        auto bus = std::make_unique<StandInCanBus>();
        last = bus.get();
        return bus;
    }
    StandInCanBus* last = nullptr;
};

} // namespace tessera
