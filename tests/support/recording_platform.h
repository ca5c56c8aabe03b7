#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/clock.h"
#include "core/platform/http_client.h"
#include "core/platform/icmp_echo.h"
#include "core/platform/program_runner.h"

namespace tessera {

// Stand-ins for the platform services: each records what it was asked and
// answers only when the test says so, so a test can look at a window while
// a program runs, a ping waits or a request is under way.

class ManualClock : public Clock {
public:
    std::chrono::milliseconds now() const override { return time; }
    void advance(std::chrono::milliseconds by) { time += by; }
    std::chrono::milliseconds time{0};
};

class RecordingProgramRunner : public ProgramRunner {
public:
    void start(const ProgramRun& run, EventHandler onEvent) override
    {
        runs.push_back(run);
        handler = std::move(onEvent);
    }
    // Reports an event of the last run, as the system would.
    void report(const ProgramEvent& event)
    {
        if (handler) handler(event);
    }
    std::vector<ProgramRun> runs;
    EventHandler handler;
};

class RecordingIcmpEcho : public IcmpEcho {
public:
    struct Request {
        std::array<std::uint8_t, 4> address;
        std::size_t payloadSize;
        std::chrono::milliseconds timeout;
    };
    void echo(const std::array<std::uint8_t, 4>& address, std::size_t payloadSize, std::chrono::milliseconds timeout,
              ResultHandler done) override
    {
        requests.push_back({address, payloadSize, timeout});
        pending.push_back(std::move(done));
    }
    // Answers the oldest request still waiting.
    void answer(const EchoResult& result)
    {
        if (pending.empty()) return;
        ResultHandler done = std::move(pending.front());
        pending.erase(pending.begin());
        done(result);
    }
    std::vector<Request> requests;
    std::vector<ResultHandler> pending;
};

class RecordingHttpClient : public HttpClient {
public:
    struct Request {
        std::string url;
        HttpHeaders headers;
    };
    void get(const std::string& url, const HttpHeaders& headers, ReplyHandler done) override
    {
        requests.push_back({url, headers});
        pending.push_back(std::move(done));
    }
    // Answers the oldest request still waiting.
    void answer(const HttpReply& reply)
    {
        if (pending.empty()) return;
        ReplyHandler done = std::move(pending.front());
        pending.erase(pending.begin());
        done(reply);
    }
    std::vector<Request> requests;
    std::vector<ReplyHandler> pending;
};

} // namespace tessera
