#include "core/options/http_exchange.h"

#include <optional>

#include "core/base/text.h"

namespace tessera {
namespace {

struct ResponseHead {
    std::string_view statusLine;
    std::string_view fields;
    std::string_view body;
};

// Splits off the header at its blank line; servers end lines in CR LF, a few in LF.
std::optional<ResponseHead> splitHead(std::string_view bytes)
{
    const std::size_t crlf = bytes.find("\r\n\r\n");
    const std::size_t lf = bytes.find("\n\n");
    const bool useLf = lf != std::string_view::npos && (crlf == std::string_view::npos || lf < crlf);
    const std::size_t end = useLf ? lf : crlf;
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view head = bytes.substr(0, end);
    const std::size_t lineEnd = head.find('\n');
    ResponseHead parts;
    parts.statusLine = trimView(head.substr(0, lineEnd));
    parts.fields = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 1);
    parts.body = bytes.substr(end + (useLf ? 2 : 4));
    return parts;
}

// The value of a header field, found without regard to the name's letter case.
std::optional<std::string_view> field(std::string_view fields, std::string_view name)
{
    while (!fields.empty()) {
        const std::size_t lineEnd = fields.find('\n');
        const std::string_view line = fields.substr(0, lineEnd);
        fields = lineEnd == std::string_view::npos ? std::string_view() : fields.substr(lineEnd + 1);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && sameTextIgnoringCase(trimView(line.substr(0, colon)), name)) {
            return trimView(line.substr(colon + 1));
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> contentLength(std::string_view fields)
{
    const std::optional<std::string_view> value = field(fields, "Content-Length");
    if (!value || value->empty() || value->size() > 9) return std::nullopt;
    std::size_t length = 0;
    for (char c : *value) {
        if (c < '0' || c > '9') return std::nullopt;
        length = length * 10 + static_cast<std::size_t>(c - '0');
    }
    return length;
}

// The status code of "HTTP/1.x NNN reason", or 0 when the line is no status line.
int statusCode(std::string_view statusLine)
{
    if (!statusLine.starts_with("HTTP/")) return 0;
    const std::size_t blank = statusLine.find(' ');
    if (blank == std::string_view::npos || statusLine.size() < blank + 4) return 0;
    int code = 0;
    for (char c : statusLine.substr(blank + 1, 3)) {
        if (c < '0' || c > '9') return 0;
        code = code * 10 + (c - '0');
    }
    return code;
}

HttpReply failure(int status, std::string reason)
{
    HttpReply reply;
    reply.status = status;
    reply.error = std::move(reason);
    return reply;
}

} // namespace

std::string httpGetRequest(std::string_view target, std::string_view hostHeader, const HttpHeaders& headers)
{
    std::string request = "GET " + std::string(target) + " HTTP/1.0\r\nHost: " + std::string(hostHeader) + "\r\n";
    for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
    return request + "\r\n";
}

bool httpResponseComplete(std::string_view bytes)
{
    const std::optional<ResponseHead> head = splitHead(bytes);
    if (!head) return false;
    const std::optional<std::size_t> length = contentLength(head->fields);
    return length && head->body.size() >= *length;
}

HttpReply parseHttpResponse(std::string_view bytes)
{
    if (bytes.empty()) return failure(0, "the server closed the connection without a reply");
    const std::optional<ResponseHead> head = splitHead(bytes);
    if (!head) return failure(0, "the reply ended inside its header");
    const int status = statusCode(head->statusLine);
    if (status == 0) return failure(0, "the reply is not HTTP");
    if (status < 200 || status > 299) return failure(status, "the server answered " + std::string(head->statusLine));

    const std::optional<std::string_view> coding = field(head->fields, "Transfer-Encoding");
    if (coding && !sameTextIgnoringCase(*coding, "identity")) {
        return failure(status, "the reply uses the transfer coding " + std::string(*coding));
    }
    std::string_view body = head->body;
    if (const std::optional<std::size_t> length = contentLength(head->fields)) {
        if (body.size() < *length) return failure(status, "the reply was cut short");
        body = body.substr(0, *length);
    }
    HttpReply reply;
    reply.ok = true;
    reply.status = status;
    reply.body = std::string(body);
    return reply;
}

} // namespace tessera
