#include "core/options/version_check.h"

#include <optional>

#include <gtest/gtest.h>

#include "recording_platform.h"

namespace tessera {
namespace {

constexpr std::string_view kOurVersion = "1.001";

TEST(VersionCheck, RepliesOfTheSite)
{
    const struct {
        const char* reply;
        bool newer;
    } cases[] = {
        {"VER. 1.002", true},
        {"VER. 1.001", false},
        {"VER. 0.999", false},
        {"ver. 0.000", false},
        {"VER. 0.000", false},
        {"1.002", true},            // no prefix: the whole reply is the version
        {"  VER. 2.000\r\n", true}, // blanks and the line end around the reply
        {"VER. 10.02", false},      // 1, ., 0, 2 is not a number
        {"VER. 1.0", false},        // shorter than five characters after the prefix
        {"", false},                // no answer
        {"<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head></html>", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isNewerVersionReply(c.reply, kOurVersion), c.newer) << c.reply;

    // A version of ours that does not convert never reports a newer one.
    EXPECT_FALSE(isNewerVersionReply("VER. 9.999", "1.0"));
}

TEST(VersionCheck, VersionTextToNumber)
{
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"1.001", 1001},         {"VER. 1.002", 1002},
        {"VER.   0.999  ", 999}, {"1-002", 1002}, // the point is not looked at
        {"VER. 10.02", -1},      {"VER. 1.0", -1},
        {"a b c", -1},           {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(convVersion(c.text), c.number) << c.text;
}

TEST(VersionCheck, RequestAndLinkTexts)
{
    EXPECT_EQ(versionCheckTarget("VK31840"), "/home/download/GetversionSW.asp?nomesw=VK31840");
    EXPECT_EQ(versionCheckUrl("127.0.0.1:8080", "VK31840"),
              "http://127.0.0.1:8080/home/download/GetversionSW.asp?nomesw=VK31840");
    EXPECT_EQ(kVersionCheckUserAgent, "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(kVersionCheckAccept, "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");

    const std::string page = downloadPageUrl("maker.test");
    EXPECT_EQ(page, "https://maker.test/Home/download/download.asp#VH31840");
    EXPECT_EQ(linkAnchor(page, "New Version Available. Click Here for more Details"),
              "<a href=\"https://maker.test/Home/download/download.asp#VH31840\">"
              "New Version Available. Click Here for more Details</a>");
    // A translated text with markup characters still shows as written.
    EXPECT_EQ(linkAnchor("x", "Neu <2.0> & mehr"), "<a href=\"x\">Neu &lt;2.0&gt; &amp; mehr</a>");
}

TEST(VersionCheck, CheckAsksTheHostAndDecidesOnTheReply)
{
    const struct {
        HttpReply reply;
        bool newer;
    } cases[] = {
        {{true, 200, "VER. 1.002", ""}, true},
        {{true, 200, "VER. 1.001", ""}, false},
        // A failed exchange counts as no newer version, whatever came with it.
        {{false, 404, "VER. 9.999", "the server answered HTTP/1.1 404 Not Found"}, false},
        {{false, 0, "", "Connection refused"}, false},
    };
    for (const auto& c : cases) {
        RecordingHttpClient client;
        std::optional<bool> answer;
        checkVersion(client, "127.0.0.1:8080", "VK31840", kOurVersion, [&](bool newer) { answer = newer; });
        ASSERT_EQ(client.requests.size(), 1u);
        EXPECT_EQ(client.requests[0].url, "http://127.0.0.1:8080/home/download/GetversionSW.asp?nomesw=VK31840");
        EXPECT_EQ(client.requests[0].headers, (HttpHeaders{{"User-Agent", std::string(kVersionCheckUserAgent)},
                                                           {"Accept", std::string(kVersionCheckAccept)}}));
        EXPECT_FALSE(answer.has_value()); // nothing until the reply comes
        client.answer(c.reply);
        EXPECT_EQ(answer, c.newer) << c.reply.body;
    }
}

} // namespace
} // namespace tessera
