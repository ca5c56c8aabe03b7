#include <gtest/gtest.h>

#include "core/bacnet_client/bacnet_targets.h"

namespace tessera {
namespace {

std::vector<std::string> texts(std::string_view typed)
{
    const auto parsed = parseTargets(typed, kBacnetPort);
    if (const auto* reason = std::get_if<std::string>(&parsed)) return {"refused: " + *reason};
    std::vector<std::string> out;
    for (const UdpEndpoint& endpoint : std::get<std::vector<UdpEndpoint>>(parsed))
        out.push_back(endpointText(endpoint));
    return out;
}

using Texts = std::vector<std::string>;

TEST(BacnetTargets, ReadsAddressesRangesAndPorts)
{
    EXPECT_EQ(texts("127.0.0.1"), Texts{"127.0.0.1:47808"});
    EXPECT_EQ(texts(" 127.0.0.1:47809 , 127.0.0.2;127.0.0.3 "),
              (Texts{"127.0.0.1:47809", "127.0.0.2:47808", "127.0.0.3:47808"}));
    EXPECT_EQ(texts("10.1.1.254-1"), Texts{"refused: \"10.1.1.254-1\" is a range whose end lies before its start"});
    EXPECT_EQ(texts("10.1.1.8-10:47810"), (Texts{"10.1.1.8:47810", "10.1.1.9:47810", "10.1.1.10:47810"}));
    EXPECT_EQ(texts("10.1.1.255-10.1.2.1"), (Texts{"10.1.1.255:47808", "10.1.2.0:47808", "10.1.2.1:47808"}));
    EXPECT_EQ(texts("10.0.0.0-10.0.3.255").size(), 1024u);
}

TEST(BacnetTargets, RefusesWhatNamesNoAddress)
{
    const char* refused[] = {
        "",          " , ",          "host.example", "10.0.0.256",        "10.0.0.1:0",      "10.0.0.1:65536",
        "10.0.0.1:", "10.0.0.1-256", "10.0.0.1-x",   "10.0.0.0-10.0.4.0", "10.0.0.1:47808:1"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        const Texts result = texts(text);
        ASSERT_EQ(result.size(), 1u);
        EXPECT_TRUE(result[0].starts_with("refused: ")) << result[0];
    }
    EXPECT_EQ(texts("10.0.0.0-10.0.3.255 10.0.4.0"), Texts{"refused: more than 1024 addresses to search"});
    EXPECT_TRUE(std::holds_alternative<std::string>(parseEndpoint("10.0.0.1-5", kBacnetPort)));
    EXPECT_TRUE(std::holds_alternative<std::string>(parseEndpoint("10.0.0.1 10.0.0.2", kBacnetPort)));
    EXPECT_EQ(std::get<UdpEndpoint>(parseEndpoint("10.0.0.1:47809", kBacnetPort)), (UdpEndpoint{{10, 0, 0, 1}, 47809}));
}

} // namespace
} // namespace tessera
