#include "core/update/ping_loop.h"

#include "core/language/text_entries.h"

namespace tessera {

Text pingResultEntry(PingOutcome::Kind kind)
{
    switch (kind) {
    case PingOutcome::Kind::Found:
        return Text::DeviceFound;
    case PingOutcome::Kind::NotFound:
        return Text::DeviceNotFound;
    case PingOutcome::Kind::NotPermitted:
        return Text::PingNotPermitted;
    case PingOutcome::Kind::BadAddress:
    case PingOutcome::Kind::Failed:
        break;
    }
    return Text::CheckIpAddress;
}

std::optional<Message> pingErrorMessage(const PingOutcome& outcome)
{
    if (outcome.kind != PingOutcome::Kind::NotPermitted) return std::nullopt;
    return Message{{Text::PingNotPermittedReason, outcome.reason}};
}

PingLoop::PingLoop(IcmpEcho& echo, const Clock& clock) : echo_(echo), clock_(clock)
{
}

bool PingLoop::start(std::string_view host, Finished done)
{
    if (running()) return false;
    ping_ = 0;
    replies_ = 0;
    tries_ = 0;
    const std::optional<Ipv4Address> address = hostAddress(host);
    if (!address) {
        done({PingOutcome::Kind::BadAddress, {}});
        return true;
    }
    address_ = *address;
    done_ = std::move(done);
    self_ = std::make_shared<PingLoop*>(this);
    started_ = clock_.now();
    sendTry();
    return true;
}

void PingLoop::cancel()
{
    self_.reset();
    done_ = nullptr;
}

void PingLoop::sendTry()
{
    ++tries_;
    echo_.echo(address_, kPingPayloadSize, kPingReceiveTimeout,
               [weak = std::weak_ptr<PingLoop*>(self_)](const EchoResult& result) {
                   if (const std::shared_ptr<PingLoop*> self = weak.lock()) (*self)->onEcho(result);
               });
}

void PingLoop::onEcho(const EchoResult& result)
{
    switch (result.kind) {
    case EchoResult::Kind::ReplyWithData:
        ping_ = 1;
        break;
    case EchoResult::Kind::ReplyWithoutData:
        ping_ = 2;
        break;
    case EchoResult::Kind::NoReply:
        break;
    case EchoResult::Kind::NotPermitted:
        return finish({PingOutcome::Kind::NotPermitted, result.reason});
    case EchoResult::Kind::Error:
        return finish({PingOutcome::Kind::Failed, result.reason});
    }
    if (ping_ == 1) ++replies_;
    if (replies_ >= kPingRepliesWanted || clock_.now() - started_ > kPingTimeLimit) {
        return finish({ping_ == 1 ? PingOutcome::Kind::Found : PingOutcome::Kind::NotFound, {}});
    }
    sendTry();
}

void PingLoop::finish(const PingOutcome& outcome)
{
    // The handler may start the next ping, so it is taken out first.
    Finished done = std::move(done_);
    done_ = nullptr;
    self_.reset();
    done(outcome);
}

} // namespace tessera
