#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/platform/http_client.h"

namespace tessera {

// The bytes of one plain HTTP/1.0 exchange, written and read without a
// library: HTTP/1.0 is what the maker's site is asked in, and the server ends
// its reply by closing the connection.

// A reply longer than this is no version text; the exchange is given up.
inline constexpr std::size_t kMaxHttpResponseBytes = 64 * 1024;

// "GET <target> HTTP/1.0", the Host header, the given headers and the blank
// line that ends the request.
std::string httpGetRequest(std::string_view target, std::string_view hostHeader, const HttpHeaders& headers);

// True when the bytes already hold the whole reply: its header names a
// Content-Length and that many body bytes have arrived.
bool httpResponseComplete(std::string_view bytes);

// The reply in the bytes the server sent before it closed the connection:
// ok for a 2xx status with its whole body; otherwise the reason.
HttpReply parseHttpResponse(std::string_view bytes);

} // namespace tessera
