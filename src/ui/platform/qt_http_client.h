#pragma once

#include <chrono>

#include <QObject>

#include "core/platform/http_client.h"

namespace tessera {

// Our own limit for one exchange, connection included: a server that accepts
// the connection and then stays silent must not keep the check waiting.
inline constexpr std::chrono::milliseconds kHttpExchangeTimeout{15000};

// The HTTP client of the version check over a Qt TCP socket: one HTTP/1.0
// GET per request, straight to the host (no proxy), no cookies, no
// redirections followed. Requests run on the event loop; the window never
// waits for them.
class QtHttpClient : public QObject, public HttpClient {
    Q_OBJECT
public:
    explicit QtHttpClient(std::chrono::milliseconds timeout = kHttpExchangeTimeout, QObject* parent = nullptr);
    // Drops the exchanges under way without calling their handlers.
    ~QtHttpClient() override;

    // Only "http://host[:port]/path?query" addresses; any other fails.
    void get(const std::string& url, const HttpHeaders& headers, ReplyHandler done) override;

private:
    std::chrono::milliseconds timeout_;
};

} // namespace tessera
