#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/bacnet_client/udp_port.h"

namespace tessera {

// A device may list at most this many objects; a longer list is refused.
inline constexpr std::uint32_t kMaxDeviceObjects = 65535;

// One object of a device as the client read it; texts are UTF-8.
struct DeviceObject {
    ObjectId id;
    std::string name;
    std::string description;
    std::optional<std::uint32_t> units;
    // Present Value is commandable: the object has a priority array.
    bool commandable = false;
};

// A short label of an object: "AI 3", "LAV 12", "type 130 4".
std::string objectLabel(const ObjectId& id);

// What was read of a device: its name and the objects of the types the
// converter serves, in the order of its object list; an object the device
// answers as unknown (its list names an object it does not have) is left out,
// with a warning, since a request for it would fail every poll.
struct DeviceContents {
    std::uint32_t instance = 0;
    std::string name;
    std::vector<DeviceObject> objects;
    // Entries of the object list, of every type.
    std::uint32_t listed = 0;
    bool readPropertyMultiple = false;
    // Answers refused or left out on the way ("AV 3 object-name: unknown-property"), at most 101.
    std::vector<std::string> warnings;
};

struct ReadFailure {
    enum class Kind {
        NoAnswer,  // the device did not answer (after every retry)
        Refused,   // it answered the object list with an error, reject or abort
        Malformed, // its answer could not be taken
        // Nothing but datagrams that could not be read came back (reason: how many and the last one's fault).
        Garbled,
        SendFailed // the system could not send
    };
    Kind kind = Kind::NoAnswer;
    std::string reason;
};

// Reads a device's object list and, for each object of the fifteen types
// the converter serves, its name, description, units and whether it is
// commandable. Each element of the object list is read by its array index,
// so devices without segmentation serve it; ReadPropertyMultiple takes
// several properties per request where the device says it serves it, in
// batches that shrink when an answer would not fit the device's APDU. One
// confirmed request is under way at a time, with its invoke id, time-out and
// retries. The owner of the socket hands over what it receives and the time.
class ObjectListReader {
public:
    struct Options {
        std::chrono::milliseconds timeout{2000};
        int tries = 3;
        // From the device's I-Am; the device's own figure may lower it.
        std::uint32_t maxApdu = kMaxApduIp;
    };

    ObjectListReader(UdpPort& port, UdpEndpoint device, std::uint32_t instance, Options options);

    void start(std::chrono::milliseconds now);
    void receive(const UdpEndpoint& from, std::span<const std::uint8_t> datagram, std::chrono::milliseconds now);
    // Resends or gives up a request whose time-out has passed.
    void tick(std::chrono::milliseconds now);

    bool done() const { return stage_ == Stage::Done; }
    // When tick is next due; nullopt once done.
    std::optional<std::chrono::milliseconds> deadline() const;
    // How far the reading is, of progressTotal (which grows as the list is known).
    std::size_t progress() const;
    std::size_t progressTotal() const;

    const std::optional<ReadFailure>& failure() const { return failure_; }
    const DeviceContents& contents() const { return contents_; }

private:
    enum class Stage { Idle, Device, List, Objects, Done };
    struct Outcome {
        const std::vector<Value>* values = nullptr; // set when the property was read
        std::string error;
        // The device says the object does not exist.
        bool unknownObject = false;
    };
    struct Pending {
        std::uint8_t invokeId = 0;
        std::uint8_t service = 0;
        Bytes datagram;
        std::size_t count = 0;
        int tries = 0;
        std::chrono::milliseconds sentAt{0};
        // Datagrams of the device since the request went out that could not be read, and the last one's fault.
        std::size_t garbled = 0;
        std::string lastGarble;
    };

    void sendNext(std::chrono::milliseconds now);
    void transmit(std::chrono::milliseconds now);
    void answerSingle(const ConfirmedAnswer& answer, std::chrono::milliseconds now);
    void answerMultiple(const ConfirmedAnswer& answer, std::chrono::milliseconds now);
    void deliver(std::size_t index, const Outcome& outcome);
    void nextStage(std::chrono::milliseconds now);
    void warn(std::string warning);
    void fail(ReadFailure::Kind kind, std::string reason);
    void garbled(std::string reason);
    void dropUnknownObjects();
    std::string refName(const PropertyRef& ref) const;

    UdpPort& port_;
    UdpEndpoint device_;
    Options options_;
    Stage stage_ = Stage::Idle;
    DeviceContents contents_;
    std::optional<ReadFailure> failure_;

    std::vector<PropertyRef> refs_;
    std::vector<std::size_t> refObject_; // in the object stage: the object each ref belongs to
    std::vector<bool> unknown_;          // in the object stage: the objects the device does not know
    std::size_t cursor_ = 0;
    std::optional<Pending> pending_;
    std::uint8_t nextInvokeId_ = 0;
    bool multiple_ = false;
    std::size_t batch_ = 1;
    // Refs before this one go by ReadProperty, after a batch that failed as a whole.
    std::size_t singleUntil_ = 0;
    std::uint32_t maxApdu_ = kMaxApduIp;
    std::uint32_t listCount_ = 0;
};

} // namespace tessera
