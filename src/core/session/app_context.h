#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/tables/configuration_files.h"

namespace tessera {

inline constexpr std::string_view kSwCode = "VK31840";
inline constexpr std::string_view kSwDesc = "BACnet Master / CAN - Converter";
inline constexpr std::string_view kSwVersion = "1.001";
// The maker's web host: the window title, the home page and the version check use it.
inline constexpr std::string_view kMakerHost = "www.vkconv.example";
inline constexpr std::string_view kDefaultLastIp = "192.168.2.205";

// The program as a report names it: "Tessera 1.001 (VK31840 BACnet Master / CAN - Converter)".
inline std::string programIdentity()
{
    return "Tessera " + std::string(kSwVersion) + " (" + std::string(kSwCode) + " " + std::string(kSwDesc) + ")";
}

// The one record of program state that every window reads.
struct AppContext {
    std::filesystem::path exeDir;
    std::filesystem::path masterDir;
    std::filesystem::path projectsDir;
    std::filesystem::path languageDir;

    // The remembered or active configuration name; may be set while none is active.
    std::string confName;
    // Folder of the active configuration; empty means no configuration is active.
    std::filesystem::path confDir;

    std::string lastIp;
    std::string language;
    bool enableInternet = false;
    bool enableUpdate = false;
    // Kept for the run only.
    bool jumpTable = false;
    bool doubleClickAutoSize = false;
    std::filesystem::path edeFilePath;

    std::string windowTitle;
    std::string swCode;
    std::string swDesc;

    std::filesystem::path parGenFile;
    std::filesystem::path bacnetAccessFile;
    std::filesystem::path canReceiveFile;
    std::filesystem::path canSendFile;

    bool configurationActive() const { return !confDir.empty(); }
    // The version check runs only when both switches allow it.
    bool versionCheckEnabled() const { return enableInternet && enableUpdate; }
    std::filesystem::path settingsFile() const { return exeDir / "Tessera.xml"; }
    // The files of the active configuration, for the compiler and the editors.
    ConfigurationFiles files() const { return ConfigurationFiles::in(confDir); }
    // The same, with the four files the editors read and store as named above.
    ConfigurationFiles editedFiles() const
    {
        ConfigurationFiles edited = files();
        edited.parGen = parGenFile;
        edited.bacnetAccess = bacnetAccessFile;
        edited.canReceive = canReceiveFile;
        edited.canSend = canSendFile;
        return edited;
    }
};

std::string mainWindowTitle();

// The maker's home page, opened from the main and About windows.
std::string homePageUrl();

// Forms the four file paths of the active configuration from confDir.
void setFiles(AppContext& context);

// Makes the named configuration under projectsDir the active one.
void activateConfiguration(AppContext& context, std::string_view name);

} // namespace tessera
