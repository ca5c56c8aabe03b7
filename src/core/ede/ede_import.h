#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ede/ede_file.h"
#include "core/language/message.h"
#include "core/tables/row_operations.h"
#include "core/tables/text_table.h"

namespace tessera {

// How an EDE object type appears in the request tables: the Object Type text,
// the Data Type of a write row and the bytes the value takes. A type the
// converter does not serve has no object type text, the data type "Null" and 4
// bytes.
struct EdeTypeMapping {
    std::string_view objectType;
    std::string_view dataType;
    std::int32_t numByte;
};
EdeTypeMapping edeTypeMapping(std::int32_t objectType);

// The Mnemonic of an imported request: "name - description" (the blank after
// the dash stays when the description is empty).
std::string edeMnemonic(const EdeObject& object);

// OK of the import window: what is wrong with the device's ID or IP address for
// the BACnet type (Text::EdeIpAddressError or Text::EdeSlaveIdError), nullopt
// when it passes. BACnet/IP asks for an IPv4 address, MS/TP for a slave ID
// 0..254, any other type checks nothing.
std::optional<Text> edeDeviceError(int bacnetType, std::string_view address);

// The new requests of an import, ready to go into the tables as one edit.
struct EdeRequestsAdded {
    std::vector<CellChange> read;
    std::vector<CellChange> write;
    std::size_t readRows = 0;
    std::size_t writeRows = 0;
    // Chosen objects of which a request found no free row or no room in the
    // exchange memory (some may have got their other request).
    std::size_t objectsNotAdded = 0;
};

// The first byte of the exchange memory after every byte the configuration
// uses: the values of the requests in use of both tables (Position and NByte
// numbers, a value of at most one byte taking one byte) and the data bytes of
// the frames in use of both frame tables, up to each frame's Dimension.
// Positions outside 0..1439 take no byte of the memory.
std::int64_t firstFreePosition(const TextTable& read, const TextTable& write, int bacnetType, const TextTable& receive,
                               const TextTable& transmit);

// The chosen objects as new rows: every object with import and read set
// becomes a read request, with import and write set a write request, in
// list order. Each table fills its rows not in use from the first one on,
// skipping the rows in use, so no request typed before is overwritten. The
// values follow each other in exchange memory from firstFree on, the new
// reads first and the new writes after them, so no new value shares a byte
// with another user; a value that would run past position 1439 is not added
// and its object is counted as not added, as one that found no free row. The
// address cell takes the device's ID or IP address as typed.
EdeRequestsAdded addEdeRequests(const TextTable& read, const TextTable& write, int bacnetType,
                                std::span<const EdeObject> objects, std::string_view address, std::int64_t firstFree);

// "3" + " of the chosen objects were not added: ..."; nullopt when all fitted.
std::optional<Message> objectsNotAddedMessage(const EdeRequestsAdded& added);

// Why an EDE file lists no object, for the user: the file and the system's
// reason where it could not be read.
Message edeProblemMessage(const EdeProblem& problem);

// The cells of an edit written into a table, for callers without an undo history.
void applyCellChanges(TextTable& table, std::span<const CellChange> changes);

} // namespace tessera
