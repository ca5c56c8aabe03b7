#pragma once

#include <filesystem>
#include <string_view>

namespace tessera {

// The names of the four files in a configuration's folder.
inline constexpr std::string_view kParGenFileName = "ParGen.xml";
inline constexpr std::string_view kBacnetAccessFileName = "BACnet_Master_Access.xml";
inline constexpr std::string_view kCanReceiveFileName = "CAN_Receive_Frames.xml";
inline constexpr std::string_view kCanSendFileName = "CAN_Send_Frames.xml";

// The files of one configuration folder.
struct ConfigurationFiles {
    std::filesystem::path folder;
    std::filesystem::path parGen;
    std::filesystem::path bacnetAccess;
    std::filesystem::path canReceive;
    std::filesystem::path canSend;
    // bin, holding bank1.bin and bank2.bin
    std::filesystem::path binFolder;

    static ConfigurationFiles in(const std::filesystem::path& folder)
    {
        return {folder,
                folder / kParGenFileName,
                folder / kBacnetAccessFileName,
                folder / kCanReceiveFileName,
                folder / kCanSendFileName,
                folder / "bin"};
    }
};

} // namespace tessera
