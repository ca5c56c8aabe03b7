// Tessera's reading of a CAN database and the bytes its writer writes, for
// the comparison with an independent reader (tests/support/dbc_reader):
//   dbc_listing HEX     prints {"messages": [...], "written": "HEX"}
#include <cstdio>
#include <string>
#include <string_view>

#include "core/dbc/dbc_reader.h"
#include "core/dbc/dbc_writer.h"

namespace {

std::string fromHex(std::string_view hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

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

// Names are DBC names: letters, digits and "_" need no escape.
std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string multiplexText(const tessera::DbcSignal& signal)
{
    using tessera::DbcMultiplex;
    switch (signal.multiplex) {
    case DbcMultiplex::None:
        return "";
    case DbcMultiplex::Multiplexor:
        return "M";
    case DbcMultiplex::Multiplexed:
        return "m" + std::to_string(signal.multiplexValue);
    case DbcMultiplex::MultiplexedMultiplexor:
        return "m" + std::to_string(signal.multiplexValue) + "M";
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dbc_listing HEX\n");
        return 64;
    }
    const tessera::DbcDatabase database = tessera::readDbcBytes(fromHex(argv[1])).database;
    std::string json = "{\"messages\": [";
    for (std::size_t m = 0; m < database.messages.size(); ++m) {
        const tessera::DbcMessage& message = database.messages[m];
        if (m > 0) json += ", ";
        json += "{\"name\": " + quoted(message.name) +
                ", \"id\": " + std::to_string(tessera::dbcFileIdentifier(message)) +
                ", \"dlc\": " + std::to_string(message.dlc) + ", \"signals\": [";
        for (std::size_t s = 0; s < message.signalList.size(); ++s) {
            const tessera::DbcSignal& signal = message.signalList[s];
            if (s > 0) json += ", ";
            json += "{\"name\": " + quoted(signal.name) + ", \"startBit\": " + std::to_string(signal.startBit) +
                    ", \"length\": " + std::to_string(signal.length) +
                    ", \"order\": " + quoted(signal.byteOrder == tessera::DbcByteOrder::Intel ? "Intel" : "Motorola") +
                    ", \"mux\": " + quoted(multiplexText(signal)) + "}";
        }
        json += "]}";
    }
    json += "], \"written\": " + quoted(toHex(tessera::dbcFileBytes(database))) + "}\n";
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}
