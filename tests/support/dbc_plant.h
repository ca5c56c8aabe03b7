#pragma once

#include <filesystem>
#include <string>

#include "configuration_writer.h"

namespace tessera::testing {

// A configuration whose frames carry BACnet values every way the CAN
// database export tells apart:
// - transmit 0x201 "Air handler" (8 bytes, on change and every 500 ms):
//   bytes 1..4 the 4-byte "Supply temp" read at 0..3, byte 5 the 1-byte
//   "Pump" at 4, byte 6 two binary inputs at Start Bits 0 and 3 of
//   position 5, byte 7 position 200 that nothing fills, byte 8 none;
// - transmit 29-bit 0x18FF5001 "Energy meter" (4 bytes, on change): bytes 1
//   and 2 the two bytes of "Energy" (10..11) in the wrong order, byte 3
//   none, byte 4 only the first byte of "Supply temp";
// - receive 0x181 (no Mnemonic, 6 bytes, TimeOut 1000): bytes 1..4 the
//   "Setpoint" written to an analog output (100..103), byte 5 position 300
//   that nothing reads;
// - receive 0x182, disabled; transmit 0x181 "Echo", whose identifier the
//   receive frame has already.
inline void writeDbcPlant(const std::filesystem::path& folder)
{
    const auto read = [](const char* type, const char* instance, const char* bytes, const char* position,
                         const char* startBit, const char* mnemonic) -> Attributes {
        return {{"Enable", "Y"},
                {"IP_Address_Slave_ID", "192.168.0.20"},
                {"Object_Type", type},
                {"Instance", instance},
                {"Property", "Present Value (85)"},
                {"NumByte", bytes},
                {"Enable_Destination", "N"},
                {"Destination_Network", ""},
                {"Destination_Length", ""},
                {"Destination_Address", ""},
                {"PollTime", "1000"},
                {"MaxError", "0"},
                {"Position", position},
                {"StartBit", startBit},
                {"Mnemonic", mnemonic}};
    };
    const Attributes setpoint = {{"Enable", "Y"},
                                 {"IP_Address_Slave_ID", "192.168.0.20"},
                                 {"Object_Type", "Analog Output"},
                                 {"Data_Type", "Real"},
                                 {"Instance", "7"},
                                 {"Property", "Present Value (85)"},
                                 {"Priority", "0"},
                                 {"NumByte", "4"},
                                 {"Enable_Destination", "N"},
                                 {"Destination_Network", ""},
                                 {"Destination_Length", ""},
                                 {"Destination_Address", ""},
                                 {"OnChange", "Y"},
                                 {"OnTimer", "N"},
                                 {"PollTime", "1000"},
                                 {"MaxError", "0"},
                                 {"Position", "100"},
                                 {"StartBit", "0"},
                                 {"Mnemonic", "Setpoint"}};
    writeText(folder / "ParGen.xml", elementsXml("Par_Gen", {{"BACnet_Master_Type", "0"}}));
    writeText(folder / "BACnet_Master_Access.xml",
              accessXml({read("Analog Input", "3", "4", "0", "0", "Supply temp"),
                         read("Binary Input", "1", "1", "4", "0", "Pump"), read("Binary Input", "2", "1", "5", "0", ""),
                         read("Binary Input", "3", "1", "5", "3", "Alarm!"),
                         read("Analog Input", "9", "2", "10", "0", "Energy")},
                        {setpoint}));
    const auto receive = [](const char* enable, const char* cobId, const char* dim, const char* timeOut,
                            std::initializer_list<const char*> bytes) {
        Attributes row = {
            {"Enable", enable}, {"COBID", cobId}, {"CAN_Type", "2.0A (11 bits)"}, {"Dim", dim}, {"TimeOut", timeOut}};
        int n = 1;
        for (const char* byte : bytes) row.emplace_back("Byte" + std::to_string(n++), byte);
        row.emplace_back("Mnemonic", "");
        return row;
    };
    writeText(
        folder / "CAN_Receive_Frames.xml",
        rowsXml("Receive_Frames",
                {receive("Y", "0x181", "6", "1000", {"100", "101", "102", "103", "300", "None", "None", "None"}),
                 receive("N", "0x182", "1", "0", {"7", "None", "None", "None", "None", "None", "None", "None"})}));
    const auto transmit = [](const char* cobId, const char* type, const char* dim, const char* onTimer,
                             const char* time, std::initializer_list<const char*> bytes, const char* mnemonic) {
        Attributes row = {{"Enable", "Y"},   {"COBID", cobId},     {"CAN_Type", type}, {"Dim", dim},
                          {"OnChange", "Y"}, {"OnTimer", onTimer}, {"Time", time}};
        int n = 1;
        for (const char* byte : bytes) row.emplace_back("Byte" + std::to_string(n++), byte);
        row.emplace_back("Mnemonic", mnemonic);
        return row;
    };
    writeText(
        folder / "CAN_Send_Frames.xml",
        rowsXml("Transmit_Frames", {transmit("0x201", "2.0A (11 bits)", "8", "Y", "500",
                                             {"0", "1", "2", "3", "4", "5", "200", "None"}, "Air handler"),
                                    transmit("0x18FF5001", "2.0B (29 bits)", "4", "N", "",
                                             {"11", "10", "None", "0", "None", "None", "None", "None"}, "Energy meter"),
                                    transmit("0x181", "2.0A (11 bits)", "1", "N", "",
                                             {"0", "None", "None", "None", "None", "None", "None", "None"}, "Echo")}));
}

} // namespace tessera::testing
