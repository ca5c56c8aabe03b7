#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/platform/http_client.h"

namespace tessera {

// The version check asks the maker's web site for the current version of
// this configurator with one plain HTTP GET whose reply body is a short text
// such as "VER. 1.002". These are the texts of that exchange and the check
// over the HTTP client the caller hands in.

inline constexpr std::string_view kVersionCheckPath = "/home/download/GetversionSW.asp";
inline constexpr std::string_view kVersionCheckUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
inline constexpr std::string_view kVersionCheckAccept =
    "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
// The main window's timer asks a first time this long after it was switched
// on, then at every interval.
inline constexpr std::chrono::milliseconds kFirstVersionCheckDelay{60000};
inline constexpr std::chrono::milliseconds kVersionCheckInterval{7200000};
// The converter's hardware code names its section of the download page.
inline constexpr std::string_view kDownloadPageFragment = "VH31840";

// Path and query of the request: /home/download/GetversionSW.asp?nomesw=<swCode>.
std::string versionCheckTarget(std::string_view swCode);

// The whole request address on a host (a name or address, with ":port" when needed).
std::string versionCheckUrl(std::string_view host, std::string_view swCode);

// "X.YYY" after the text's first blank (or the whole text) to
// X * 1000 + YYY; -1 when the text does not yield a number.
std::int32_t convVersion(std::string_view verStr);

// checkVersion's decision on a reply body (empty when the exchange failed):
// true exactly when the site names a version newer than swVersion.
bool isNewerVersionReply(std::string_view replyBody, std::string_view swVersion);

// The request's own headers: the user agent and the accepted types.
HttpHeaders versionCheckHeaders();

// Asks the host for the current version of swCode and calls
// done(true) exactly when it names a version newer than swVersion. A failed
// exchange counts as no newer version and is not reported. Never blocks: done
// comes from the client's event loop.
void checkVersion(HttpClient& client, std::string_view host, std::string_view swCode, std::string_view swVersion,
                  std::function<void(bool newer)> done);

// The download page on the maker's host.
std::string downloadPageUrl(std::string_view host);

// A link label's text: <a href="target">text</a>, the visible text escaped.
std::string linkAnchor(std::string_view target, std::string_view text);

} // namespace tessera
