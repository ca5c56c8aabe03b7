#pragma once

#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

class QWidget;

namespace tessera {

struct Services;
struct Session;

// Export DBC of the frame windows and the memory map: asks for a file and
// writes the frames the converter receives and sends as a CAN database
// (configurationDbc), the frame tables in inHand as a window holds them;
// says what it left out and where it wrote. False when nothing was written.
bool exportDbc(QWidget* window, const Session& session, Services& services,
               const PerStoredTable<const TextTable*>& inHand = {});

} // namespace tessera
