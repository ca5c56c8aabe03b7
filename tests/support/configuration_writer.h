#pragma once

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/atomic_file.h"

namespace tessera::testing {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Joins texts; also spares GCC 12 a false -Wrestrict on "literal" + std::string.
inline std::string concat(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
}

// <row A="1" B="2"/>; values are plain texts without markup characters.
inline std::string rowXml(const Attributes& attributes)
{
    std::string xml = "<row";
    for (const auto& [name, value] : attributes) xml += " " + name + "=\"" + value + "\"";
    return xml + "/>";
}

inline std::string elementsXml(std::string_view root, const Attributes& elements)
{
    std::string xml = concat({"<", root, ">"});
    for (const auto& [name, value] : elements) xml += "<" + name + ">" + value + "</" + name + ">";
    return xml + concat({"</", root, "><!--SW_VERSION = 1.001-->"});
}

inline std::string rowsXml(std::string_view root, const std::vector<Attributes>& rows)
{
    std::string xml = concat({"<", root, ">"});
    for (const Attributes& row : rows) xml += rowXml(row);
    return xml + concat({"</", root, "><!--SW_VERSION = 1.001-->"});
}

inline std::string accessXml(const std::vector<Attributes>& readRows, const std::vector<Attributes>& writeRows)
{
    std::string xml = "<BACnet_Master_Access><BACnet_Read>";
    for (const Attributes& row : readRows) xml += rowXml(row);
    xml += "</BACnet_Read><BACnet_Write>";
    for (const Attributes& row : writeRows) xml += rowXml(row);
    return xml + "</BACnet_Write></BACnet_Master_Access><!--SW_VERSION = 1.001-->";
}

inline void writeText(const std::filesystem::path& file, std::string_view text)
{
    if (IoResult written = writeFileAtomically(file, text); !written) {
        throw std::runtime_error(formatIoError(written.error()));
    }
}

// A configuration with every field of every row filled: rowsPerTable read and
// write requests, receive and transmit frames, and a BACnet/IP ParGen.xml;
// every value passes the editors' checks.
inline void writeFullConfiguration(const std::filesystem::path& folder, int rowsPerTable)
{
    // Every row passes the window's check (Units with Integer Value, not Binary Value).
    static const char* const kObjectTypes[] = {"Analog Input",  "Analog Output", "Analog Value",      "Binary Input",
                                               "Binary Output", "Integer Value", "Multi-State Value", "Accumulator"};
    static const char* const kProperties[] = {"Present Value (85)", "Units (117)", "Status Flags (111)", "600"};
    static const char* const kLengths[] = {"1", "2", "6", "M8"};
    static const char* const kAddresses[] = {"7", "4660", "192.168.1.7:47808", "1,2,3,4,5,6,7,8"};
    const auto n = [](int value) { return std::to_string(value); };

    std::vector<Attributes> reads, writes, receives, sends;
    for (int i = 0; i < rowsPerTable; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string device = concat({"192.168.", n(i / 256), ".", n(i % 256)});
        reads.push_back({{"Enable", "Y"},
                         {"IP_Address_Slave_ID", device},
                         {"Object_Type", kObjectTypes[k % 8]},
                         {"Instance", n(i * 1000)},
                         {"Property", kProperties[k % 4]},
                         {"NumByte", "4"},
                         {"Enable_Destination", "Y"},
                         {"Destination_Network", n(100 + i)},
                         {"Destination_Length", kLengths[k % 4]},
                         {"Destination_Address", kAddresses[k % 4]},
                         {"PollTime", n(1000 + i)},
                         {"MaxError", "3"},
                         {"Position", n(i % 1440)},
                         {"StartBit", n(i % 8)},
                         {"Mnemonic", concat({"Read request ", n(i)})}});
        writes.push_back({{"Enable", "Y"},
                          {"IP_Address_Slave_ID", device},
                          {"Object_Type", "Analog Value"},
                          {"Data_Type", "Real"},
                          {"Instance", n(i)},
                          {"Property", "Present Value (85)"},
                          {"Priority", n(i % 17)},
                          {"NumByte", "4"},
                          {"Enable_Destination", "Y"},
                          {"Destination_Network", n(200 + i)},
                          {"Destination_Length", kLengths[(k + 1) % 4]},
                          {"Destination_Address", kAddresses[(k + 1) % 4]},
                          {"OnChange", "Y"},
                          {"OnTimer", "Y"},
                          {"PollTime", n(500 + i)},
                          {"MaxError", "65535"},
                          {"Position", n((i + 512) % 1440)},
                          {"StartBit", n(i % 8)},
                          {"Mnemonic", concat({"Write request ", n(i)})}});
        Attributes frame = {{"Enable", "Y"},
                            {"COBID", concat({"0x", n(100 + i % 900)})},
                            {"CAN_Type", i % 2 ? "2.0B (29 bits)" : "2.0A (11 bits)"},
                            {"Dim", "8"}};
        Attributes positions;
        for (int b = 1; b <= 8; ++b)
            positions.push_back({concat({"Byte", n(b)}), b == 8 ? "None" : n((i * 8 + b) % 1440)});
        Attributes receive = frame;
        receive.push_back({"TimeOut", n(100 + i)});
        receive.insert(receive.end(), positions.begin(), positions.end());
        receive.push_back({"Mnemonic", concat({"Receive frame ", n(i)})});
        receives.push_back(receive);
        Attributes send = frame;
        send.insert(send.end(), {{"OnChange", "Y"}, {"OnTimer", "Y"}, {"Time", n(50 + i)}});
        send.insert(send.end(), positions.begin(), positions.end());
        send.push_back({"Mnemonic", concat({"Transmit frame ", n(i)})});
        sends.push_back(send);
    }

    writeText(folder / "ParGen.xml", elementsXml("Par_Gen", {{"BACnet_Master_Type", "0"},
                                                             {"BACnet_Master_IP1", "10"},
                                                             {"BACnet_Master_IP2", "1"},
                                                             {"BACnet_Master_IP3", "2"},
                                                             {"BACnet_Master_IP4", "3"},
                                                             {"BACnet_Master_SM1", "255"},
                                                             {"BACnet_Master_SM2", "255"},
                                                             {"BACnet_Master_SM3", "0"},
                                                             {"BACnet_Master_SM4", "0"},
                                                             {"BACnet_Master_EN_GAT", "1"},
                                                             {"BACnet_Master_GAT1", "10"},
                                                             {"BACnet_Master_GAT2", "1"},
                                                             {"BACnet_Master_GAT3", "0"},
                                                             {"BACnet_Master_GAT4", "1"},
                                                             {"BACnet_Master_Port", "47809"},
                                                             {"BACnet_Master_IP_Device_Name", "Plant gateway 1"},
                                                             {"BACnet_Master_Dev_Instance", "4194303"},
                                                             {"BACnet_Master_Ser_Baud", "7"},
                                                             {"BACnet_Master_Ser_Par", "2"},
                                                             {"BACnet_Master_Ser_Device_Name", "Serial gateway"},
                                                             {"BACnet_Master_Ser_MAC_Address", "127"},
                                                             {"BACnet_Master_Ser_Max_Master", "127"},
                                                             {"BACnet_Master_Ser_Max_Info_Frames", "100"},
                                                             {"BACnet_Master_Ser_Dev_Instance", "12345"},
                                                             {"CAN_Baudrate", "7"}}));
    writeText(folder / "BACnet_Master_Access.xml", accessXml(reads, writes));
    writeText(folder / "CAN_Receive_Frames.xml", rowsXml("Receive_Frames", receives));
    writeText(folder / "CAN_Send_Frames.xml", rowsXml("Transmit_Frames", sends));
}

} // namespace tessera::testing
