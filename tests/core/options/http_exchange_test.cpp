#include "core/options/http_exchange.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(HttpExchange, RequestIsPlainHttp10WithTheGivenHeaders)
{
    EXPECT_EQ(httpGetRequest("/a?b=c", "127.0.0.1:8080", {{"User-Agent", "UA"}, {"Accept", "*/*"}}),
              "GET /a?b=c HTTP/1.0\r\nHost: 127.0.0.1:8080\r\nUser-Agent: UA\r\nAccept: */*\r\n\r\n");
}

TEST(HttpExchange, Replies)
{
    const struct {
        const char* name;
        std::string bytes;
        bool ok;
        int status;
        std::string body;
    } cases[] = {
        {"closed after the body", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\nVER. 1.002", true, 200,
         "VER. 1.002"},
        {"length counts", "HTTP/1.0 200 OK\r\ncontent-length: 3\r\n\r\nVERxx", true, 200, "VER"},
        {"lines ending in LF", "HTTP/1.0 200 OK\nServer: x\n\nVER. 1.002\n", true, 200, "VER. 1.002\n"},
        {"empty body", "HTTP/1.0 204 No Content\r\n\r\n", true, 204, ""},
        {"not found", "HTTP/1.1 404 Not Found\r\n\r\n<html>404</html>", false, 404, ""},
        {"redirection is not followed", "HTTP/1.1 302 Found\r\nLocation: http://x/\r\n\r\n", false, 302, ""},
        {"cut short", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nVER.", false, 200, ""},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nA\r\nVER. 1.002\r\n0\r\n\r\n", false, 200,
         ""},
        {"header never ends", "HTTP/1.0 200 OK\r\nServer: x", false, 0, ""},
        {"not HTTP", "VER. 1.002\r\n\r\n", false, 0, ""},
        {"nothing", "", false, 0, ""},
    };
    for (const auto& c : cases) {
        const HttpReply reply = parseHttpResponse(c.bytes);
        EXPECT_EQ(reply.ok, c.ok) << c.name;
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.body, c.body) << c.name;
        EXPECT_EQ(reply.error.empty(), c.ok) << c.name;
    }
}

TEST(HttpExchange, CompleteOnlyWithAllBytesOfAKnownLength)
{
    EXPECT_TRUE(httpResponseComplete("HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\nVER"));
    EXPECT_FALSE(httpResponseComplete("HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nVER"));
    // Without a length only the closed connection ends the reply.
    EXPECT_FALSE(httpResponseComplete("HTTP/1.0 200 OK\r\n\r\nVER. 1.002"));
}

} // namespace
} // namespace tessera
