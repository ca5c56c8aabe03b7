#pragma once

#include <filesystem>

#include "configuration_writer.h"

namespace tessera::testing {

// A configuration with every finding of the memory map: a four-byte read at
// 10..13 under the receive frame's bytes at 12..15 (overlaps at 12 and 13), a
// transmit byte fed by the read (11) and one fed by nothing (300), a two-byte
// write fed by receive bytes (14..15), and a read reaching past 1439.
inline void writeMemoryMapConfiguration(const std::filesystem::path& folder)
{
    const auto request = [](const char* device, const char* type, const char* instance, const char* bytes,
                            const char* position) {
        return Attributes{
            {"Enable", "Y"},    {"IP_Address_Slave_ID", device}, {"Object_Type", type}, {"Instance", instance},
            {"NumByte", bytes}, {"Position", position},          {"StartBit", "0"}};
    };
    writeText(folder / "BACnet_Master_Access.xml",
              accessXml({request("192.168.0.20", "Analog Input", "3", "4", "10"),
                         request("192.168.0.20", "Analog Input", "4", "4", "1438")},
                        {request("192.168.0.30", "Analog Value", "7", "2", "14")}));
    writeText(folder / "CAN_Receive_Frames.xml", rowsXml("Receive_Frames", {{{"Enable", "Y"},
                                                                             {"COBID", "0x181"},
                                                                             {"CAN_Type", "2.0A (11 bits)"},
                                                                             {"Dim", "4"},
                                                                             {"Byte1", "12"},
                                                                             {"Byte2", "13"},
                                                                             {"Byte3", "14"},
                                                                             {"Byte4", "15"}}}));
    writeText(folder / "CAN_Send_Frames.xml", rowsXml("Transmit_Frames", {{{"Enable", "Y"},
                                                                           {"COBID", "0x201"},
                                                                           {"CAN_Type", "2.0A (11 bits)"},
                                                                           {"Dim", "2"},
                                                                           {"Byte1", "11"},
                                                                           {"Byte2", "300"}}}));
}

} // namespace tessera::testing
