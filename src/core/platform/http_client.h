#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tessera {

// The answer to one HTTP GET: the body, or why there is none.
struct HttpReply {
    bool ok = false;
    // The HTTP status code, 0 when no answer came.
    int status = 0;
    std::string body;
    // When !ok: the network's or the server's reason.
    std::string error;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The version check's HTTP request behind a seam, so tests answer it by hand.
class HttpClient {
public:
    using ReplyHandler = std::function<void(const HttpReply&)>;

    virtual ~HttpClient() = default;
    // GET url with headers; done is called once, on the caller's thread from
    // its event loop. Never blocks.
    virtual void get(const std::string& url, const HttpHeaders& headers, ReplyHandler done) = 0;
};

} // namespace tessera
