#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tessera {

// BACnet data link of the converter: the index of the BACnet type list. It is
// also the bank type the compiler hands to the update program.
inline constexpr int kBacnetIp = 0;
inline constexpr int kBacnetMsTp = 1;

// The choice lists of the communication settings, item texts as shown.
inline constexpr std::array<std::string_view, 2> kBacnetTypeItems = {"BACnet/IP", "BACnet MS/TP"};
inline constexpr std::array<std::string_view, 8> kSerialBaudItems = {"1200",  "2400",  "4800",  "9600",
                                                                     "19200", "38400", "57600", "115200"};
inline constexpr std::array<std::string_view, 3> kParityItems = {"NONE", "ODD", "EVEN"};
inline constexpr std::array<std::string_view, 10> kCanBaudItems = {"10K",  "20K",  "50K",  "62.5K", "100K",
                                                                   "125K", "250K", "500K", "800K",  "1000K"};

// The index each list falls back to.
inline constexpr int kDefaultBacnetType = kBacnetIp;
inline constexpr int kDefaultSerialBaud = 0;
inline constexpr int kDefaultParity = 0;
inline constexpr int kDefaultCanBaud = 9;

// The device name edits take at most this many characters.
inline constexpr int kDeviceNameMaxLength = 15;

// The communication settings of one configuration, as ParGen.xml holds them.
// Every value is the text as typed (never normalised), except the three list
// indexes and the gateway flag. Default-constructed, it holds the defaults of
// a new configuration.
struct ParGen {
    int bacnetMasterType = kDefaultBacnetType;
    // Octets 1 to 4 of each address.
    std::array<std::string, 4> bacnetMasterIp = {"192", "168", "0", "10"};
    std::array<std::string, 4> bacnetMasterSm = {"255", "255", "255", "0"};
    bool bacnetMasterEnGat = false;
    std::array<std::string, 4> bacnetMasterGat = {"192", "168", "0", "1"};
    std::string bacnetMasterPort = "47808";
    std::string bacnetMasterIpDeviceName = "devicename1";
    std::string bacnetMasterDevInstance = "0";
    int bacnetMasterSerBaud = kDefaultSerialBaud;
    int bacnetMasterSerPar = kDefaultParity;
    std::string bacnetMasterSerDeviceName = "devicename1";
    std::string bacnetMasterSerMacAddress = "0";
    std::string bacnetMasterSerMaxMaster = "1";
    std::string bacnetMasterSerMaxInfoFrames = "1";
    std::string bacnetMasterSerDevInstance = "0";
    int canBaudrate = kDefaultCanBaud;

    bool isMsTp() const { return bacnetMasterType != kBacnetIp; }

    friend bool operator==(const ParGen&, const ParGen&) = default;
};

} // namespace tessera
