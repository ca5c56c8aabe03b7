#pragma once

#include <filesystem>

namespace tessera {

// The files of one configuration folder.
struct ConfigurationFiles {
    std::filesystem::path folder;
    std::filesystem::path parGen;       // ParGen.xml
    std::filesystem::path bacnetAccess; // BACnet_Master_Access.xml
    std::filesystem::path canReceive;   // CAN_Receive_Frames.xml
    std::filesystem::path canSend;      // CAN_Send_Frames.xml
    std::filesystem::path binFolder;    // bin, holding bank1.bin and bank2.bin

    static ConfigurationFiles in(const std::filesystem::path& folder)
    {
        return {folder,
                folder / "ParGen.xml",
                folder / "BACnet_Master_Access.xml",
                folder / "CAN_Receive_Frames.xml",
                folder / "CAN_Send_Frames.xml",
                folder / "bin"};
    }
};

} // namespace tessera
