#include "core/options/version_check.h"

#include "core/base/int_conversion.h"
#include "core/base/text.h"

namespace tessera {
namespace {

constexpr std::string_view kUnknownVersionReply = "VER. 0.000";

// Markup characters of a translated text would otherwise break the link label.
std::string escapedHtml(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

std::string versionCheckTarget(std::string_view swCode)
{
    return std::string(kVersionCheckPath) + "?nomesw=" + std::string(swCode);
}

std::string versionCheckUrl(std::string_view host, std::string_view swCode)
{
    return "http://" + std::string(host) + versionCheckTarget(swCode);
}

std::int32_t convVersion(std::string_view verStr)
{
    const std::size_t blank = verStr.find(' ');
    const std::string_view t = trimView(blank == std::string_view::npos ? verStr : verStr.substr(blank + 1));
    if (t.size() < 5) return -1;
    // The point between the major and minor digits is skipped without a look,
    // so "10.02" reads "1.02" and is not a number.
    const char digits[] = {t[0], t[2], t[3], t[4]};
    return strToIntDef(std::string_view(digits, 4), -1);
}

bool isNewerVersionReply(std::string_view replyBody, std::string_view swVersion)
{
    const std::string_view reply = trimView(replyBody);
    if (reply.empty() || upperCase(reply) == kUnknownVersionReply) return false;
    const std::int32_t local = convVersion(swVersion);
    const std::int32_t remote = convVersion(reply);
    return local != -1 && remote != -1 && remote > local;
}

HttpHeaders versionCheckHeaders()
{
    return {{"User-Agent", std::string(kVersionCheckUserAgent)}, {"Accept", std::string(kVersionCheckAccept)}};
}

void checkVersion(HttpClient& client, std::string_view host, std::string_view swCode, std::string_view swVersion,
                  std::function<void(bool newer)> done)
{
    client.get(versionCheckUrl(host, swCode), versionCheckHeaders(),
               [version = std::string(swVersion), done = std::move(done)](const HttpReply& reply) {
                   done(isNewerVersionReply(reply.ok ? reply.body : std::string(), version));
               });
}

std::string downloadPageUrl(std::string_view host)
{
    return "https://" + std::string(host) + "/Home/download/download.asp#" + std::string(kDownloadPageFragment);
}

std::string linkAnchor(std::string_view target, std::string_view text)
{
    return "<a href=\"" + std::string(target) + "\">" + escapedHtml(text) + "</a>";
}

} // namespace tessera
