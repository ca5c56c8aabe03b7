#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "configuration_writer.h"
#include "core/image/bank_compiler.h"
#include "test_folder.h"

namespace tessera::testing {

// "14 00 A8 C0": the bytes as the tests write them out.
inline std::string hexOf(std::span<const std::uint8_t> bytes)
{
    std::string text;
    char byte[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(byte, sizeof byte, "%s%02X", text.empty() ? "" : " ", b);
        text += byte;
    }
    return text;
}

inline std::string hexOf(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t length)
{
    return hexOf(std::span<const std::uint8_t>(bytes).subspan(offset, length));
}

// The configuration files a test writes; a file left empty is not written.
struct ConfigurationTexts {
    std::optional<std::string> parGen = std::nullopt;
    std::optional<std::string> access = std::nullopt;
    std::optional<std::string> receive = std::nullopt;
    std::optional<std::string> send = std::nullopt;
};

inline CompileResult compileTexts(const TestFolder& folder, const ConfigurationTexts& texts)
{
    if (texts.parGen) folder.write("ParGen.xml", *texts.parGen);
    if (texts.access) folder.write("BACnet_Master_Access.xml", *texts.access);
    if (texts.receive) folder.write("CAN_Receive_Frames.xml", *texts.receive);
    if (texts.send) folder.write("CAN_Send_Frames.xml", *texts.send);
    return compileBanks(ConfigurationFiles::in(folder.path()));
}

inline constexpr std::size_t kGeneralBlockInBank1 = 0x8000;

} // namespace tessera::testing
