// The CAN database Tessera exports of a configuration, for an independent
// reader (tests/support/dbc_reader/compare_dbc.js --export) to list, and what
// it must list: the configuration's frames (tests/support/dbc_plant.h), their
// identifiers, data lengths and signal positions, written out here by hand.
//   dbc_export_listing     prints {"expected": [...], "written": "HEX"}
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "core/dbc/dbc_writer.h"
#include "core/handover/configuration_dbc.h"
#include "core/language/string_table.h"
#include "dbc_plant.h"

namespace {

// name, identifier as the file writes it, DLC, then each signal: name, start bit, length.
constexpr std::string_view kExpected = R"([
  {"name": "Receive_0x181", "id": 385, "dlc": 6, "signals": [
    {"name": "Setpoint", "startBit": 0, "length": 32, "order": "Intel", "mux": ""},
    {"name": "Byte5", "startBit": 32, "length": 8, "order": "Intel", "mux": ""}]},
  {"name": "Air_handler", "id": 513, "dlc": 8, "signals": [
    {"name": "Supply_temp", "startBit": 0, "length": 32, "order": "Intel", "mux": ""},
    {"name": "Pump", "startBit": 32, "length": 8, "order": "Intel", "mux": ""},
    {"name": "Binary_Input_2", "startBit": 40, "length": 1, "order": "Intel", "mux": ""},
    {"name": "Alarm", "startBit": 43, "length": 1, "order": "Intel", "mux": ""},
    {"name": "Byte7", "startBit": 48, "length": 8, "order": "Intel", "mux": ""}]},
  {"name": "Energy_meter", "id": 2566868993, "dlc": 4, "signals": [
    {"name": "Byte1", "startBit": 0, "length": 8, "order": "Intel", "mux": ""},
    {"name": "Byte2", "startBit": 8, "length": 8, "order": "Intel", "mux": ""},
    {"name": "Byte4", "startBit": 24, "length": 8, "order": "Intel", "mux": ""}]}
])";

std::string toHex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (char c : bytes) {
        hex.push_back(digits[static_cast<unsigned char>(c) >> 4]);
        hex.push_back(digits[static_cast<unsigned char>(c) & 0xF]);
    }
    return hex;
}

} // namespace

int main()
{
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(error) / ("tessera-dbc-export-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot make a folder: %s\n", error.message().c_str());
        return 1;
    }
    tessera::testing::writeDbcPlant(folder);
    const tessera::ConfigurationDbc dbc =
        tessera::configurationDbc(tessera::ConfigurationFiles::in(folder), {}, tessera::StringTable());
    std::filesystem::remove_all(folder, error);
    if (dbc.error) {
        std::fprintf(stderr, "cannot read the configuration: %s\n", tessera::formatIoError(*dbc.error).c_str());
        return 1;
    }
    const std::string json = "{\"expected\": " + std::string(kExpected) + ", \"written\": \"" +
                             toHex(tessera::dbcFileBytes(dbc.database)) + "\"}\n";
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}
