#pragma once

#include <optional>

#include "can/frame_tables.h"
#include "common/check_failure.h"
#include "common/text_table.h"

namespace tessera {

// Controllo_dati of a frame table: the first refused value of the rows in use,
// in table order, or nothing when every frame is valid. A row is in use when
// its CobID, trimmed, is not empty, wherever it stands: a frame typed below an
// empty row is checked too. A row whose Enable is not "Y" (trimmed, any case)
// is not checked. Messages name the row as the user sees it, from 1.
std::optional<CheckFailure> checkFrameTable(FrameTable kind, const TextTable& table);

} // namespace tessera
