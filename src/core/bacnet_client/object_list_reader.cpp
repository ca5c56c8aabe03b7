#include "core/bacnet_client/object_list_reader.h"

#include <algorithm>
#include <utility>

#include "core/bacnet/bacnet_names.h"

namespace tessera {
namespace {

using std::chrono::milliseconds;

// Rough sizes of one property's result in an answer, to size the batches
// of ReadPropertyMultiple; a batch whose answer still does not fit is halved.
constexpr std::uint32_t kListEntryBytes = 16;
constexpr std::uint32_t kObjectPropertyBytes = 40;
constexpr std::uint32_t kAnswerOverhead = 16;
constexpr std::size_t kMaxBatch = 64;
constexpr std::size_t kMaxWarnings = 100;

bool hasUnits(std::uint16_t type)
{
    constexpr std::uint16_t kWithout[] = {3, 4, 5, 13, 14, 19, 21, 22};
    return std::find(std::begin(kWithout), std::end(kWithout), type) == std::end(kWithout);
}

// Objects of these types may have a priority array; inputs, accumulators and
// life safety objects never do.
bool mayBeCommandable(std::uint16_t type)
{
    return isWritableObjectType(type);
}

} // namespace

std::string objectLabel(const ObjectId& id)
{
    struct Short {
        std::uint16_t type;
        const char* label;
    };
    static constexpr Short kLabels[] = {{0, "AI"},   {1, "AO"},  {2, "AV"},   {3, "BI"},  {4, "BO"},   {5, "BV"},
                                        {8, "DEV"},  {13, "MI"}, {14, "MO"},  {19, "MV"}, {21, "LSP"}, {22, "LSZ"},
                                        {23, "ACC"}, {45, "IV"}, {46, "LAV"}, {48, "PIV"}};
    for (const Short& s : kLabels) {
        if (s.type == id.type) return std::string(s.label) + " " + std::to_string(id.instance);
    }
    return "type " + std::to_string(id.type) + " " + std::to_string(id.instance);
}

ObjectListReader::ObjectListReader(UdpPort& port, UdpEndpoint device, std::uint32_t instance, Options options)
    : port_(port), device_(device), options_(options)
{
    contents_.instance = instance;
    maxApdu_ = std::clamp(options.maxApdu, kMinApdu, kMaxApduIp);
}

void ObjectListReader::start(milliseconds now)
{
    stage_ = Stage::Device;
    const ObjectId device{bacnet::kDeviceType, contents_.instance};
    refs_ = {{device, bacnet::kPropServicesSupported, std::nullopt},
             {device, bacnet::kPropMaxApdu, std::nullopt},
             {device, bacnet::kPropObjectName, std::nullopt},
             {device, bacnet::kPropObjectList, 0u}};
    cursor_ = 0;
    singleUntil_ = refs_.size(); // the device's own properties one by one: nothing is known of it yet
    sendNext(now);
}

std::optional<milliseconds> ObjectListReader::deadline() const
{
    if (!pending_) return std::nullopt;
    return pending_->sentAt + options_.timeout;
}

std::size_t ObjectListReader::progress() const
{
    switch (stage_) {
    case Stage::List:
        return cursor_;
    case Stage::Objects:
        return listCount_ + (cursor_ < refObject_.size() ? refObject_[cursor_] : contents_.objects.size());
    case Stage::Done:
        return progressTotal();
    default:
        return 0;
    }
}

std::size_t ObjectListReader::progressTotal() const
{
    switch (stage_) {
    case Stage::List:
        return 2 * static_cast<std::size_t>(listCount_);
    case Stage::Objects:
    case Stage::Done:
        return listCount_ + contents_.objects.size();
    default:
        return 0;
    }
}

void ObjectListReader::warn(std::string warning)
{
    // A device that floods the client with malformed answers must not fill its memory.
    if (contents_.warnings.size() < kMaxWarnings) {
        contents_.warnings.push_back(std::move(warning));
    } else if (contents_.warnings.size() == kMaxWarnings) {
        contents_.warnings.push_back("further warnings left out");
    }
}

void ObjectListReader::garbled(std::string reason)
{
    ++pending_->garbled;
    pending_->lastGarble = std::move(reason);
}

void ObjectListReader::fail(ReadFailure::Kind kind, std::string reason)
{
    failure_ = ReadFailure{kind, std::move(reason)};
    pending_.reset();
    stage_ = Stage::Done;
}

std::string ObjectListReader::refName(const PropertyRef& ref) const
{
    const char* property = "property";
    switch (ref.property) {
    case bacnet::kPropObjectList:
        property = "object-list";
        break;
    case bacnet::kPropObjectName:
        property = "object-name";
        break;
    case bacnet::kPropDescription:
        property = "description";
        break;
    case bacnet::kPropUnits:
        property = "units";
        break;
    case bacnet::kPropPriorityArray:
        property = "priority-array";
        break;
    case bacnet::kPropMaxApdu:
        property = "max-apdu-length-accepted";
        break;
    case bacnet::kPropServicesSupported:
        property = "protocol-services-supported";
        break;
    default:
        break;
    }
    std::string name = objectLabel(ref.object) + " " + property;
    if (ref.index) name += "[" + std::to_string(*ref.index) + "]";
    return name;
}

void ObjectListReader::sendNext(milliseconds now)
{
    if (stage_ == Stage::Done) return;
    if (cursor_ >= refs_.size()) return nextStage(now);
    Pending pending;
    pending.invokeId = nextInvokeId_++;
    Bytes apdu;
    if (multiple_ && cursor_ >= singleUntil_) {
        std::size_t count = std::min(batch_, refs_.size() - cursor_);
        const auto batch = [&] {
            return readPropertyMultipleApdu(pending.invokeId, std::span(refs_).subspan(cursor_, count));
        };
        apdu = batch();
        while (apdu.size() > maxApdu_ && count > 1) {
            count /= 2;
            apdu = batch();
        }
        pending.service = bacnet::kServiceReadPropertyMultiple;
        pending.count = count;
    } else {
        apdu = readPropertyApdu(pending.invokeId, refs_[cursor_]);
        pending.service = bacnet::kServiceReadProperty;
        pending.count = 1;
    }
    pending.datagram = bvlcDatagram(apdu, true, false);
    pending_ = std::move(pending);
    transmit(now);
}

void ObjectListReader::transmit(milliseconds now)
{
    std::string reason;
    ++pending_->tries;
    pending_->sentAt = now;
    if (!port_.send(device_, pending_->datagram, reason)) fail(ReadFailure::Kind::SendFailed, reason);
}

void ObjectListReader::tick(milliseconds now)
{
    if (!pending_ || now < pending_->sentAt + options_.timeout) return;
    if (pending_->tries < options_.tries) return transmit(now);
    if (pending_->service == bacnet::kServiceReadPropertyMultiple) {
        // Some devices drop a request they cannot answer: try the batch one by one.
        warn("no answer to ReadPropertyMultiple from " + refName(refs_[cursor_]) + " on; read one by one");
        singleUntil_ = cursor_ + pending_->count;
        pending_.reset();
        return sendNext(now);
    }
    const std::string request = "ReadProperty of " + refName(refs_[cursor_]);
    if (pending_->garbled > 0) {
        // The device did answer, but nothing that could be read: not silence.
        return fail(ReadFailure::Kind::Garbled, std::to_string(pending_->garbled) +
                                                    " malformed datagram(s) in answer to " + request +
                                                    ", the last: " + pending_->lastGarble);
    }
    fail(ReadFailure::Kind::NoAnswer,
         "no answer to " + request + " after " + std::to_string(options_.tries) + " tries");
}

void ObjectListReader::receive(const UdpEndpoint& from, std::span<const std::uint8_t> datagram, milliseconds now)
{
    if (!pending_ || from != device_) return;
    const auto npdu = decodeDatagram(datagram);
    if (const auto* error = std::get_if<WireError>(&npdu)) return garbled(error->reason);
    const auto& content = std::get<std::optional<NpduContent>>(npdu);
    if (!content || content->sourceNetwork) return;
    const auto apdu = decodeApdu(content->apdu);
    if (const auto* error = std::get_if<WireError>(&apdu)) {
        warn("a datagram of the device was refused: " + error->reason);
        return garbled(error->reason);
    }
    const auto* answer = std::get_if<ConfirmedAnswer>(&std::get<Apdu>(apdu));
    if (!answer || answer->invokeId != pending_->invokeId) return;
    // An acknowledgement or error of another service is not this request's answer.
    std::optional<std::uint8_t> service;
    if (const auto* ack = std::get_if<ComplexAck>(&answer->body)) service = ack->service;
    if (const auto* ack = std::get_if<SimpleAck>(&answer->body)) service = ack->service;
    if (const auto* error = std::get_if<ErrorPdu>(&answer->body)) service = error->service;
    if (service && *service != pending_->service) return;
    if (pending_->service == bacnet::kServiceReadProperty) {
        answerSingle(*answer, now);
    } else {
        answerMultiple(*answer, now);
    }
}

void ObjectListReader::answerSingle(const ConfirmedAnswer& answer, milliseconds now)
{
    const PropertyRef& ref = refs_[cursor_];
    Outcome outcome;
    std::optional<PropertyValue> read;
    if (const auto* ack = std::get_if<ComplexAck>(&answer.body)) {
        if (answer.segmented) {
            outcome.error = "the answer came in segments, which were not asked for";
        } else {
            auto decoded = decodeReadPropertyAck(ack->payload);
            if (auto* value = std::get_if<PropertyValue>(&decoded)) {
                if (value->ref == ref) {
                    read = std::move(*value);
                    outcome.values = &read->values;
                } else {
                    outcome.error = "the answer is for another property";
                }
            } else {
                outcome.error = "malformed answer: " + std::get<WireError>(decoded).reason;
            }
        }
    } else if (const auto* error = std::get_if<ErrorPdu>(&answer.body)) {
        outcome.error = errorName(error->errorClass, error->errorCode);
        outcome.unknownObject =
            error->errorClass == bacnet::kErrorClassObject && error->errorCode == bacnet::kErrorCodeUnknownObject;
    } else if (const auto* reject = std::get_if<RejectPdu>(&answer.body)) {
        outcome.error = "rejected: " + rejectName(reject->reason);
    } else if (const auto* abort = std::get_if<AbortPdu>(&answer.body)) {
        outcome.error = "aborted: " + abortName(abort->reason);
    } else {
        outcome.error = "a simple acknowledgement instead of the value";
    }
    pending_.reset();
    deliver(cursor_, outcome);
    ++cursor_;
    sendNext(now);
}

void ObjectListReader::answerMultiple(const ConfirmedAnswer& answer, milliseconds now)
{
    const std::size_t count = pending_->count;
    pending_.reset();
    const auto shrink = [&] {
        if (count > 1) {
            batch_ = std::max<std::size_t>(1, count / 2);
        } else {
            singleUntil_ = cursor_ + 1;
        }
    };
    const auto oneByOne = [&](const std::string& why) {
        warn("ReadPropertyMultiple from " + refName(refs_[cursor_]) + " on: " + why + "; read one by one");
        singleUntil_ = cursor_ + count;
    };
    if (const auto* ack = std::get_if<ComplexAck>(&answer.body)) {
        if (answer.segmented) {
            shrink();
            return sendNext(now);
        }
        auto decoded = decodeReadPropertyMultipleAck(ack->payload);
        auto* results = std::get_if<std::vector<PropertyResult>>(&decoded);
        if (!results) {
            oneByOne("malformed answer: " + std::get<WireError>(decoded).reason);
            return sendNext(now);
        }
        const bool matches = results->size() == count &&
                             std::equal(results->begin(), results->end(), refs_.begin() + cursor_,
                                        [](const PropertyResult& r, const PropertyRef& ref) { return r.ref == ref; });
        if (!matches) {
            oneByOne("the answer does not list the properties asked for");
            return sendNext(now);
        }
        for (std::size_t i = 0; i < count; ++i) {
            const PropertyResult& result = (*results)[i];
            Outcome outcome;
            if (result.values) {
                outcome.values = &*result.values;
            } else {
                outcome.error = errorName(result.errorClass, result.errorCode);
                outcome.unknownObject = result.errorClass == bacnet::kErrorClassObject &&
                                        result.errorCode == bacnet::kErrorCodeUnknownObject;
            }
            deliver(cursor_ + i, outcome);
            if (stage_ == Stage::Done) return;
        }
        cursor_ += count;
        return sendNext(now);
    }
    if (const auto* abort = std::get_if<AbortPdu>(&answer.body)) {
        if (abort->reason == bacnet::kAbortBufferOverflow || abort->reason == bacnet::kAbortSegmentationNotSupported ||
            abort->reason == bacnet::kAbortApduTooLong) {
            shrink();
        } else {
            oneByOne("aborted: " + abortName(abort->reason));
        }
    } else if (const auto* reject = std::get_if<RejectPdu>(&answer.body)) {
        if (reject->reason == bacnet::kRejectBufferOverflow) {
            shrink();
        } else if (reject->reason == bacnet::kRejectUnrecognizedService) {
            multiple_ = false;
        } else {
            oneByOne("rejected: " + rejectName(reject->reason));
        }
    } else if (const auto* error = std::get_if<ErrorPdu>(&answer.body)) {
        if (error->errorClass == bacnet::kErrorClassServices) {
            multiple_ = false;
        } else {
            oneByOne(errorName(error->errorClass, error->errorCode));
        }
    } else {
        oneByOne("a simple acknowledgement instead of the values");
    }
    sendNext(now);
}

void ObjectListReader::deliver(std::size_t index, const Outcome& outcome)
{
    const PropertyRef& ref = refs_[index];
    const Value* value = outcome.values && outcome.values->size() == 1 ? &outcome.values->front() : nullptr;
    const auto wrongValue = [&] {
        return outcome.values ? refName(ref) + ": not a single value of the expected kind"
                              : refName(ref) + ": " + outcome.error;
    };
    if (stage_ == Stage::Device) {
        switch (ref.property) {
        case bacnet::kPropServicesSupported:
            multiple_ = value && value->kind == Value::Kind::BitString &&
                        value->bits.size() > bacnet::kServicesBitReadPropertyMultiple &&
                        value->bits[bacnet::kServicesBitReadPropertyMultiple];
            contents_.readPropertyMultiple = multiple_;
            break;
        case bacnet::kPropMaxApdu:
            if (value && value->kind == Value::Kind::Unsigned) maxApdu_ = std::clamp(value->number, kMinApdu, maxApdu_);
            break;
        case bacnet::kPropObjectName:
            if (value && value->kind == Value::Kind::CharacterString) contents_.name = value->text;
            break;
        default: // object-list[0]
            if (!value || value->kind != Value::Kind::Unsigned) {
                return fail(outcome.values ? ReadFailure::Kind::Malformed : ReadFailure::Kind::Refused, wrongValue());
            }
            if (value->number > kMaxDeviceObjects) {
                return fail(ReadFailure::Kind::Malformed, "the device lists " + std::to_string(value->number) +
                                                              " objects, more than the " +
                                                              std::to_string(kMaxDeviceObjects) + " read");
            }
            listCount_ = contents_.listed = value->number;
            break;
        }
        return;
    }
    if (stage_ == Stage::List) {
        if (!value || value->kind != Value::Kind::ObjectIdentifier) {
            warn(wrongValue());
            return;
        }
        if (!isServedObjectType(value->object.type)) return;
        const bool twice = std::any_of(contents_.objects.begin(), contents_.objects.end(),
                                       [&](const DeviceObject& o) { return o.id == value->object; });
        if (!twice) contents_.objects.push_back(DeviceObject{value->object, {}, {}, std::nullopt, false});
        return;
    }
    DeviceObject& object = contents_.objects[refObject_[index]];
    if (outcome.unknownObject) {
        unknown_[refObject_[index]] = true;
        return;
    }
    switch (ref.property) {
    case bacnet::kPropObjectName:
    case bacnet::kPropDescription:
        if (value && value->kind == Value::Kind::CharacterString) {
            (ref.property == bacnet::kPropObjectName ? object.name : object.description) = value->text;
        } else if (outcome.values || ref.property == bacnet::kPropObjectName) {
            // An object without a description is common; one without a name is not.
            warn(wrongValue());
        }
        break;
    case bacnet::kPropUnits:
        if (value && value->kind == Value::Kind::Enumerated) object.units = value->number;
        break;
    default: // priority-array[0]: present exactly when the device answers it
        object.commandable = outcome.values != nullptr;
        break;
    }
}

void ObjectListReader::dropUnknownObjects()
{
    std::size_t kept = 0;
    for (std::size_t k = 0; k < contents_.objects.size(); ++k) {
        if (unknown_[k]) {
            warn(objectLabel(contents_.objects[k].id) + ": the device lists it but answers it as an unknown object; "
                                                        "left out");
            continue;
        }
        if (kept != k) contents_.objects[kept] = std::move(contents_.objects[k]);
        ++kept;
    }
    contents_.objects.resize(kept);
}

void ObjectListReader::nextStage(milliseconds now)
{
    refs_.clear();
    refObject_.clear();
    cursor_ = 0;
    singleUntil_ = 0;
    if (stage_ == Stage::Device) {
        stage_ = Stage::List;
        const ObjectId device{bacnet::kDeviceType, contents_.instance};
        for (std::uint32_t i = 1; i <= listCount_; ++i) refs_.push_back({device, bacnet::kPropObjectList, i});
        batch_ = std::clamp<std::size_t>((maxApdu_ - kAnswerOverhead) / kListEntryBytes, 1, kMaxBatch);
    } else if (stage_ == Stage::List) {
        stage_ = Stage::Objects;
        for (std::size_t k = 0; k < contents_.objects.size(); ++k) {
            const ObjectId id = contents_.objects[k].id;
            refs_.push_back({id, bacnet::kPropObjectName, std::nullopt});
            refs_.push_back({id, bacnet::kPropDescription, std::nullopt});
            if (hasUnits(id.type)) refs_.push_back({id, bacnet::kPropUnits, std::nullopt});
            if (mayBeCommandable(id.type)) refs_.push_back({id, bacnet::kPropPriorityArray, 0u});
            refObject_.resize(refs_.size(), k);
        }
        unknown_.assign(contents_.objects.size(), false);
        batch_ = std::clamp<std::size_t>((maxApdu_ - kAnswerOverhead) / kObjectPropertyBytes, 1, kMaxBatch);
    } else {
        dropUnknownObjects();
        stage_ = Stage::Done;
        return;
    }
    sendNext(now);
}

} // namespace tessera
