#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/bacnet_client/plant_check.h"
#include "core/bacnet_client/plant_findings.h"
#include "core/base/io_error.h"
#include "core/language/message.h"
#include "core/tables/configuration_files.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

struct ConfigurationTables;
class StringTable;

// Where this computer asks a device the converter asks at a configured
// address: an office network or a test reaches it at another host and port.
struct AddressMapEntry {
    // The configured address: an IPv4 address, or an MS/TP slave 0..254.
    std::optional<std::uint32_t> ip;
    std::optional<std::uint8_t> slave;
    UdpEndpoint endpoint;

    bool operator==(const AddressMapEntry&) const = default;
};

// "192.168.10.50=127.0.0.1:47809 5=10.0.0.9": entries separated by blanks,
// commas, semicolons or line breaks, each a configured address, "=" and an
// IPv4 address with an optional port (47808). Nothing is resolved by name.
// A reason when an entry is not of this form or names an address twice.
std::variant<std::vector<AddressMapEntry>, std::string> parseAddressMap(std::string_view text);

// One enabled request of the configuration as the check asks it.
struct PlantRequest {
    StoredTable table = StoredTable::BacnetRead;
    // The row of the stored file (of its section), from 1.
    std::uint32_t row = 0;
    // "192.168.10.50 Analog Input 3", as typed.
    std::string label;
    PlantExpectation expected;
    // Nothing when it cannot be asked, for the reason notAsked gives.
    std::optional<PlantQuestion> question;
    Message notAsked;
};

// Every request the compiler takes, in the order of its records (the read
// requests, then the write requests), asked exactly as the record says:
// the device's address at the configured BACnet/IP port (or where the
// address map sends it), the object and property, and with En Dest the
// router's destination network and address. An MS/TP slave is asked only
// where the map says; an address that names no single device, and an
// object no BACnet identifier can name, are not asked.
std::vector<PlantRequest> plantRequests(const ConfigurationTables& tables, std::span<const AddressMapEntry> map);

// The configuration as the compiler reads it, with the request tables the
// BACnet access window holds in place of the stored ones (their rows in use,
// gaps closed, as OK would store them). nullptr with the reason when a file
// cannot be read.
struct PlantTablesRead {
    std::unique_ptr<ConfigurationTables> tables;
    std::optional<IoError> error;
};
PlantTablesRead plantTables(const ConfigurationFiles& files);
PlantTablesRead plantTables(const ConfigurationFiles& files, int bacnetType, const TextTable& read,
                            const TextTable& write);

// The questions of the requests that can be asked, in their order, and for
// each request the index of its question (nullopt when it is not asked).
struct PlantQuestions {
    std::vector<PlantQuestion> questions;
    std::vector<std::optional<std::size_t>> questionOf;
};
PlantQuestions plantQuestions(std::span<const PlantRequest> requests);
// What the answers tell of each request: an empty finding for one not asked.
std::vector<PlantFinding> plantFindings(std::span<const PlantRequest> requests, const PlantQuestions& questions,
                                        std::span<const PlantAnswer> answers);

// A request's result as one cell beside its row: the value ("21.5 (Real)")
// when it is as expected, else its first problem.
std::string plantResultCell(const PlantRequest& request, const PlantFinding& finding, const StringTable& strings);
// "read row 1: 192.168.10.50 Analog Input 1: NByte 2 is too small for the value: Real, 4 bytes"
std::string plantProblemLine(const PlantRequest& request, const Message& problem, const StringTable& strings);
// The problems of a request: what kept it from being asked, or what its answers tell.
std::vector<Message> plantProblems(const PlantRequest& request, const PlantFinding& finding);

} // namespace tessera
