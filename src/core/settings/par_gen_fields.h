#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tessera {

// The 25 values of ParGen.xml, in the order the file holds them.
enum class ParGenField : std::size_t {
    BacnetMasterType,
    Ip1,
    Ip2,
    Ip3,
    Ip4,
    Sm1,
    Sm2,
    Sm3,
    Sm4,
    EnGat,
    Gat1,
    Gat2,
    Gat3,
    Gat4,
    Port,
    IpDeviceName,
    DevInstance,
    SerBaud,
    SerPar,
    SerDeviceName,
    SerMacAddress,
    SerMaxMaster,
    SerMaxInfoFrames,
    SerDevInstance,
    CanBaudrate,
};
inline constexpr std::size_t kParGenFieldCount = 25;

// How a value is stored: the text as typed, the decimal index of a list's
// item, or "1"/"0" for a check box.
enum class ParGenKind { Text, ListIndex, Flag };

// The choice lists of the communication settings, item texts as shown, and
// what the compiler puts in the image for each item of the two bit rates.
inline constexpr std::array<std::string_view, 2> kBacnetTypeItems = {"BACnet/IP", "BACnet MS/TP"};
inline constexpr std::array<std::string_view, 8> kSerialBaudItems = {"1200",  "2400",  "4800",  "9600",
                                                                     "19200", "38400", "57600", "115200"};
inline constexpr std::array<std::uint32_t, 8> kSerialBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr std::array<std::string_view, 3> kParityItems = {"NONE", "ODD", "EVEN"};
inline constexpr std::array<std::string_view, 10> kCanBaudItems = {"10K",  "20K",  "50K",  "62.5K", "100K",
                                                                   "125K", "250K", "500K", "800K",  "1000K"};
inline constexpr std::array<std::uint32_t, 10> kCanBaudRates = {10000,  20000,  50000,  62500,  100000,
                                                                125000, 250000, 500000, 800000, 1000000};

struct ParGenFieldSpec {
    const char* element;
    ParGenKind kind;
    // The value of a new configuration and of an element missing from the
    // file, as stored. The compiler keeps fallbacks of its own where the
    // converter's image wants others (general_block.cpp says which).
    std::string_view defaultText;
    // A list's items as shown; empty for the other kinds.
    std::span<const std::string_view> items = {};
    // What the image holds for each item (the bit rates); empty where the
    // image holds the index itself.
    std::span<const std::uint32_t> imageValues = {};
    // The most characters the window lets the user type; 0 for no limit.
    int maxLength = 0;
};

// The device name edits take at most this many characters.
inline constexpr int kDeviceNameMaxLength = 15;

// clang-format off
inline constexpr std::array<ParGenFieldSpec, kParGenFieldCount> kParGenFields = {{
    {"BACnet_Master_Type", ParGenKind::ListIndex, "0", kBacnetTypeItems},
    {"BACnet_Master_IP1", ParGenKind::Text, "192"},
    {"BACnet_Master_IP2", ParGenKind::Text, "168"},
    {"BACnet_Master_IP3", ParGenKind::Text, "0"},
    {"BACnet_Master_IP4", ParGenKind::Text, "10"},
    {"BACnet_Master_SM1", ParGenKind::Text, "255"},
    {"BACnet_Master_SM2", ParGenKind::Text, "255"},
    {"BACnet_Master_SM3", ParGenKind::Text, "255"},
    {"BACnet_Master_SM4", ParGenKind::Text, "0"},
    {"BACnet_Master_EN_GAT", ParGenKind::Flag, "0"},
    {"BACnet_Master_GAT1", ParGenKind::Text, "192"},
    {"BACnet_Master_GAT2", ParGenKind::Text, "168"},
    {"BACnet_Master_GAT3", ParGenKind::Text, "0"},
    {"BACnet_Master_GAT4", ParGenKind::Text, "1"},
    {"BACnet_Master_Port", ParGenKind::Text, "47808"},
    {"BACnet_Master_IP_Device_Name", ParGenKind::Text, "devicename1", {}, {}, kDeviceNameMaxLength},
    {"BACnet_Master_Dev_Instance", ParGenKind::Text, "0"},
    {"BACnet_Master_Ser_Baud", ParGenKind::ListIndex, "0", kSerialBaudItems, kSerialBaudRates},
    {"BACnet_Master_Ser_Par", ParGenKind::ListIndex, "0", kParityItems},
    {"BACnet_Master_Ser_Device_Name", ParGenKind::Text, "devicename1", {}, {}, kDeviceNameMaxLength},
    {"BACnet_Master_Ser_MAC_Address", ParGenKind::Text, "0"},
    {"BACnet_Master_Ser_Max_Master", ParGenKind::Text, "1"},
    {"BACnet_Master_Ser_Max_Info_Frames", ParGenKind::Text, "1"},
    {"BACnet_Master_Ser_Dev_Instance", ParGenKind::Text, "0"},
    {"CAN_Baudrate", ParGenKind::ListIndex, "9", kCanBaudItems, kCanBaudRates},
}};
// clang-format on

constexpr const ParGenFieldSpec& parGenField(ParGenField field)
{
    return kParGenFields[static_cast<std::size_t>(field)];
}

// The field n places after first, for the octet runs: parGenFieldAt(ParGenField::Ip1, 3) is Ip4.
constexpr ParGenField parGenFieldAt(ParGenField first, std::size_t offset)
{
    return static_cast<ParGenField>(static_cast<std::size_t>(first) + offset);
}

} // namespace tessera
