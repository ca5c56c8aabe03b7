#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/io_error.h"
#include "core/dbc/dbc_database.h"
#include "core/language/message.h"
#include "core/tables/configuration_files.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

class StringTable;

// What the converter puts on the CAN bus and takes from it, as a CAN database
// for the CAN integrator: the converter is the node VK31840; every enabled
// transmit frame is a message it sends, every enabled receive frame one it
// receives (sent by Vector__XXX, the node no one named), its identifier with
// bit 31 for a 29-bit frame, its DLC the frame's Dim, its name the Mnemonic
// made a DBC name. The signals come from the routes of the exchange memory:
// a BACnet value whose bytes sit in consecutive data bytes of the frame, in
// order, is one Intel signal named after its request (the Mnemonic, else the
// object type and instance), with a comment naming the device, the object,
// the property and whether the converter reads or writes it; values of at
// most one byte that share a data byte are 1-bit signals at their Start Bit;
// every other mapped data byte is a raw 8-bit signal Byte<n>. A frame sent on
// a timer carries its Time as GenMsgCycleTime, and GenMsgSendType says
// whether it is also sent on change; a receive frame's TimeOut goes into the
// converter's own attribute VK31840_TimeOut, which the import takes back.
struct ConfigurationDbc {
    DbcDatabase database;
    // A configuration file that cannot be read: no database.
    std::optional<IoError> error;
    // Enabled frames left out because an earlier one has their identifier (a
    // database names each identifier once): "transmit row 4 (0x181)".
    std::vector<std::string> leftOut;
};

// The database of the configuration's files as the compiler reads them,
// with the frame tables a window holds (inHand) as edited there; the
// comments in the language of strings.
ConfigurationDbc configurationDbc(const ConfigurationFiles& files, const PerStoredTable<const TextTable*>& inHand,
                                  const StringTable& strings);

// "2" + " frames were left out of the database: ..." + "\ntransmit row 4 (0x181), ...";
// nullopt when none was.
std::optional<Message> dbcFramesLeftOutMessage(const ConfigurationDbc& dbc);

} // namespace tessera
