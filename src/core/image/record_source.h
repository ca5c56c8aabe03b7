#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "core/tables/stored_table.h"

namespace tessera {

// Where a record of a bank table was compiled from: its table, its row of the
// file or section (counting the rows, elements, from 1 as the window numbers
// them) and that row's element in the parsed file (ConfigurationTables keeps it).
struct RecordSource {
    StoredTable table = StoredTable::BacnetRead;
    std::uint32_t row = 0;
    pugi::xml_node element;
};

} // namespace tessera
