#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/bacnet_client/udp_port.h"

namespace tessera {

// Where a question goes: the address the datagram is sent to and, for a
// device behind a router, its network and address there.
struct PlantTarget {
    UdpEndpoint endpoint;
    std::optional<NpduDestination> destination;

    bool operator==(const PlantTarget&) const = default;
    auto operator<=>(const PlantTarget&) const = default;
};

// One request of the converter, asked as a ReadProperty of exactly what the
// converter will ask (a write's property is read, never written); for a
// write of Present Value also its priority-array, whose presence makes the
// value commandable.
struct PlantQuestion {
    PlantTarget target;
    PropertyRef ref;
    bool askCommandable = false;
};

// What one ReadProperty came back with.
struct PlantReading {
    enum class Outcome {
        NotAsked,
        Answered,
        Error,
        Rejected,
        Aborted,
        // The router in between cannot reach the destination network.
        RouterRejected,
        NoAnswer,
        // Not asked: the device gave no answer to an earlier question, or its
        // router refused its network.
        Skipped,
        Malformed,
        SendFailed,
    };
    Outcome outcome = Outcome::NotAsked;
    std::vector<Value> values;
    std::uint32_t errorClass = 0;
    std::uint32_t errorCode = 0;
    // Of a reject, an abort or the router's reject.
    std::uint8_t reason = 0;
    // Why an answer could not be taken, or why the system could not send.
    std::string detail;
};

struct PlantAnswer {
    PlantReading value;
    // Asked only for PlantQuestion::askCommandable.
    std::optional<PlantReading> priorityArray;
};

// Asks every question of its device: one ReadProperty at a time per device,
// each with its invoke id, time-out and retries as the object list reader
// has them, several devices at once. A device that gives no answer at all is
// asked nothing more; so is one behind a router that refuses its network.
// It only reads: no other service is ever sent. The owner of the socket
// hands over what it receives and the time.
class PlantCheck {
public:
    struct Options {
        std::chrono::milliseconds timeout{2000};
        int tries = 3;
        std::size_t devicesAtOnce = 8;
    };

    PlantCheck(UdpPort& port, std::vector<PlantQuestion> questions, Options options);

    void start(std::chrono::milliseconds now);
    void receive(const UdpEndpoint& from, std::span<const std::uint8_t> datagram, std::chrono::milliseconds now);
    // Resends or gives up the requests whose time-out has passed.
    void tick(std::chrono::milliseconds now);

    bool done() const { return started_ && active_.empty() && waiting_.empty(); }
    // When tick is next due; nullopt when nothing is under way.
    std::optional<std::chrono::milliseconds> deadline() const;
    // ReadProperty requests answered or given up, of total.
    std::size_t progress() const { return finished_; }
    std::size_t total() const { return total_; }

    // One for each question, in their order.
    const std::vector<PlantAnswer>& answers() const { return answers_; }

private:
    struct Step {
        std::size_t question = 0;
        bool priorityArray = false;
    };
    struct Device {
        PlantTarget target;
        std::deque<Step> steps;
        // The request under way.
        std::uint8_t invokeId = 0;
        Bytes datagram;
        int tries = 0;
        std::chrono::milliseconds sentAt{0};
    };

    PlantReading& reading(const Step& step);
    PropertyRef refOf(const Step& step) const;
    // Moves waiting devices in while there is room, each with its first request sent.
    void activate(std::chrono::milliseconds now);
    // Sends the device's next request; a request the system cannot send is
    // recorded as such and the next one tried. False once the device is through.
    bool sendNext(Device& device, std::chrono::milliseconds now);
    bool transmit(Device& device, std::chrono::milliseconds now, std::string& reason);
    // Records the outcome of the device's request under way.
    void record(Device& device, PlantReading reading);
    // Gives every step after the one under way the outcome Skipped.
    void skipRest(Device& device, const PlantReading& why);
    // After the device's request under way was answered or given up.
    void goOn(std::size_t index, std::chrono::milliseconds now);
    PlantReading readingOf(const Device& device, const ConfirmedAnswer& answer) const;

    UdpPort& port_;
    std::vector<PlantQuestion> questions_;
    Options options_;
    std::vector<PlantAnswer> answers_;
    std::deque<Device> waiting_;
    std::vector<Device> active_;
    std::uint8_t nextInvokeId_ = 0;
    std::size_t finished_ = 0;
    std::size_t total_ = 0;
    bool started_ = false;
};

} // namespace tessera
