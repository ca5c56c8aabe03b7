#include "core/bacnet_client/plant_check.h"

#include <algorithm>
#include <utility>

namespace tessera {

using std::chrono::milliseconds;

PlantCheck::PlantCheck(UdpPort& port, std::vector<PlantQuestion> questions, Options options)
    : port_(port), questions_(std::move(questions)), options_(options), answers_(questions_.size())
{
    options_.devicesAtOnce = std::max<std::size_t>(options_.devicesAtOnce, 1);
    options_.tries = std::max(options_.tries, 1);
    // One queue per device, in the order its first question comes.
    std::map<PlantTarget, std::size_t> queueOf;
    for (std::size_t i = 0; i < questions_.size(); ++i) {
        const auto [at, added] = queueOf.emplace(questions_[i].target, waiting_.size());
        if (added) waiting_.push_back(Device{questions_[i].target, {}, 0, {}, 0, milliseconds(0)});
        Device& device = waiting_[at->second];
        device.steps.push_back({i, false});
        if (questions_[i].askCommandable) {
            device.steps.push_back({i, true});
            answers_[i].priorityArray.emplace();
        }
    }
    for (const Device& device : waiting_) total_ += device.steps.size();
}

PlantReading& PlantCheck::reading(const Step& step)
{
    PlantAnswer& answer = answers_[step.question];
    return step.priorityArray ? *answer.priorityArray : answer.value;
}

PropertyRef PlantCheck::refOf(const Step& step) const
{
    const PropertyRef& ref = questions_[step.question].ref;
    // The count of the priority array is enough to tell that it is there.
    if (step.priorityArray) return {ref.object, bacnet::kPropPriorityArray, 0u};
    return ref;
}

void PlantCheck::start(milliseconds now)
{
    started_ = true;
    activate(now);
}

void PlantCheck::activate(milliseconds now)
{
    while (active_.size() < options_.devicesAtOnce && !waiting_.empty()) {
        active_.push_back(std::move(waiting_.front()));
        waiting_.pop_front();
        if (!sendNext(active_.back(), now)) active_.pop_back();
    }
}

std::optional<milliseconds> PlantCheck::deadline() const
{
    std::optional<milliseconds> first;
    for (const Device& device : active_) {
        const milliseconds due = device.sentAt + options_.timeout;
        if (!first || due < *first) first = due;
    }
    return first;
}

bool PlantCheck::sendNext(Device& device, milliseconds now)
{
    while (!device.steps.empty()) {
        device.invokeId = nextInvokeId_++;
        const Bytes apdu = readPropertyApdu(device.invokeId, refOf(device.steps.front()));
        device.datagram = device.target.destination ? routedDatagram(apdu, *device.target.destination)
                                                    : bvlcDatagram(apdu, true, false);
        device.tries = 0;
        std::string reason;
        if (transmit(device, now, reason)) return true;
        PlantReading failed;
        failed.outcome = PlantReading::Outcome::SendFailed;
        failed.detail = std::move(reason);
        record(device, std::move(failed));
    }
    return false;
}

bool PlantCheck::transmit(Device& device, milliseconds now, std::string& reason)
{
    ++device.tries;
    device.sentAt = now;
    return port_.send(device.target.endpoint, device.datagram, reason);
}

void PlantCheck::record(Device& device, PlantReading outcome)
{
    reading(device.steps.front()) = std::move(outcome);
    device.steps.pop_front();
    ++finished_;
}

void PlantCheck::skipRest(Device& device, const PlantReading& why)
{
    for (std::size_t i = 1; i < device.steps.size(); ++i) {
        PlantReading& skipped = reading(device.steps[i]);
        skipped.outcome = PlantReading::Outcome::Skipped;
        skipped.reason = why.outcome == PlantReading::Outcome::RouterRejected ? why.reason : 0;
        ++finished_;
    }
    device.steps.resize(std::min<std::size_t>(device.steps.size(), 1));
}

void PlantCheck::goOn(std::size_t index, milliseconds now)
{
    if (sendNext(active_[index], now)) return;
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(index));
    activate(now);
}

void PlantCheck::tick(milliseconds now)
{
    // Devices moved in meanwhile were sent to now.
    for (std::size_t i = 0; i < active_.size();) {
        Device& device = active_[i];
        if (now < device.sentAt + options_.timeout) {
            ++i;
            continue;
        }
        if (device.tries < options_.tries) {
            std::string reason;
            if (transmit(device, now, reason)) {
                ++i;
                continue;
            }
            PlantReading failed;
            failed.outcome = PlantReading::Outcome::SendFailed;
            failed.detail = std::move(reason);
            record(device, std::move(failed));
        } else {
            PlantReading silent;
            silent.outcome = PlantReading::Outcome::NoAnswer;
            // What else it would be asked would wait as long for nothing.
            skipRest(device, silent);
            record(device, std::move(silent));
        }
        // Looked at again: its next request, or the device after it, is not due.
        goOn(i, now);
    }
}

void PlantCheck::receive(const UdpEndpoint& from, std::span<const std::uint8_t> datagram, milliseconds now)
{
    if (const std::optional<NetworkReject> reject = decodeNetworkReject(datagram)) {
        for (std::size_t i = 0; i < active_.size(); ++i) {
            Device& device = active_[i];
            if (device.target.endpoint != from || !device.target.destination ||
                device.target.destination->network != reject->network) {
                continue;
            }
            PlantReading refused;
            refused.outcome = PlantReading::Outcome::RouterRejected;
            refused.reason = reject->reason;
            skipRest(device, refused);
            record(device, std::move(refused));
            return goOn(i, now);
        }
        return;
    }
    const auto npdu = decodeDatagram(datagram);
    const auto* content = std::get_if<std::optional<NpduContent>>(&npdu);
    if (!content || !*content) return;
    // An answer from behind a router names the device it comes from.
    std::optional<NpduDestination> source;
    if ((*content)->sourceNetwork) source = NpduDestination{*(*content)->sourceNetwork, (*content)->sourceAddress};
    const auto apdu = decodeApdu((*content)->apdu);
    const auto* decoded = std::get_if<Apdu>(&apdu);
    const auto* answer = decoded ? std::get_if<ConfirmedAnswer>(decoded) : nullptr;
    if (!answer) return;
    // An acknowledgement or error of another service is not a request's answer.
    std::optional<std::uint8_t> service;
    if (const auto* ack = std::get_if<ComplexAck>(&answer->body)) service = ack->service;
    if (const auto* ack = std::get_if<SimpleAck>(&answer->body)) service = ack->service;
    if (const auto* error = std::get_if<ErrorPdu>(&answer->body)) service = error->service;
    if (service && *service != bacnet::kServiceReadProperty) return;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        Device& device = active_[i];
        if (device.target.endpoint == from && device.target.destination == source &&
            device.invokeId == answer->invokeId) {
            record(device, readingOf(device, *answer));
            return goOn(i, now);
        }
    }
}

PlantReading PlantCheck::readingOf(const Device& device, const ConfirmedAnswer& answer) const
{
    PlantReading got;
    if (const auto* ack = std::get_if<ComplexAck>(&answer.body)) {
        got.outcome = PlantReading::Outcome::Malformed;
        if (answer.segmented) {
            got.detail = "the answer came in segments, which were not asked for";
            return got;
        }
        auto value = decodeReadPropertyAck(ack->payload);
        if (auto* read = std::get_if<PropertyValue>(&value)) {
            if (read->ref == refOf(device.steps.front())) {
                got.outcome = PlantReading::Outcome::Answered;
                got.values = std::move(read->values);
            } else {
                got.detail = "the answer is for another property";
            }
        } else {
            got.detail = std::get<WireError>(value).reason;
        }
    } else if (const auto* error = std::get_if<ErrorPdu>(&answer.body)) {
        got.outcome = PlantReading::Outcome::Error;
        got.errorClass = error->errorClass;
        got.errorCode = error->errorCode;
    } else if (const auto* reject = std::get_if<RejectPdu>(&answer.body)) {
        got.outcome = PlantReading::Outcome::Rejected;
        got.reason = reject->reason;
    } else if (const auto* abort = std::get_if<AbortPdu>(&answer.body)) {
        got.outcome = PlantReading::Outcome::Aborted;
        got.reason = abort->reason;
    } else {
        got.outcome = PlantReading::Outcome::Malformed;
        got.detail = "a simple acknowledgement instead of the value";
    }
    return got;
}

} // namespace tessera
