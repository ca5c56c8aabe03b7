#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ede/ede_file.h"
#include "core/language/message.h"
#include "core/tables/imported_rows.h"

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

// Whether the user chose the object for a request: import, and read or write.
bool edeObjectChosen(const EdeObject& object);

// The ID or IP address of each device of a file, by its instance (-1 for
// objects that name no device), as typed.
using EdeAddresses = std::map<std::int32_t, std::string>;

// A device as messages and the import window name it: its instance, or
// "(none)" for objects that name no device.
MessagePart edeDeviceLabel(std::int32_t instance);

// OK of the import window with a table of devices: the first device, in the
// order of the objects, that a chosen object belongs to and whose address is
// missing ("Device 1050 has no IP address: ...") or wrong for the BACnet
// type ("Device 1050: Error!! IP Address is not correct"); nullopt when all
// pass. A BACnet type other than BACnet/IP and MS/TP checks nothing.
struct EdeAddressError {
    std::int32_t device = -1;
    Message message;
};
std::optional<EdeAddressError> edeAddressesError(int bacnetType, std::span<const EdeObject> objects,
                                                 const EdeAddresses& addresses);

// The chosen objects as new rows of the request tables, in list order, the
// reads first: every object with import and read set becomes a read request,
// with import and write set a write request. Each value takes NByte bytes
// (at least one) at the place the import finds for it; the address cell
// takes the ID or IP address of the object's device as typed (an object of
// a device without one gives no row: OK refuses that before). addImportedRows
// places them, so no request typed before is overwritten and no new value
// shares a byte.
std::vector<ImportedRow> edeImportRows(std::span<const EdeObject> objects, const EdeAddresses& addresses);
// The same with one address for every object, whatever its device.
std::vector<ImportedRow> edeImportRows(std::span<const EdeObject> objects, std::string_view address);

// The closing message of an import: "12 read requests and 5 write requests
// added, values at 5..102 and 900..911."; nullopt when nothing was added.
std::optional<Message> edeAddedMessage(const ImportedRowsAdded& added);

// "3" + " of the chosen objects were not added: ..."; nullopt when all fitted.
std::optional<Message> objectsNotAddedMessage(const ImportedRowsAdded& added);

// Why an EDE file lists no object, for the user: the file and the system's
// reason where it could not be read.
Message edeProblemMessage(const EdeProblem& problem);

} // namespace tessera
