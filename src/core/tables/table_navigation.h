#pragma once

#include <cstddef>

namespace tessera {

// A place in the grid the user moves through: data rows and visible data
// columns, both counted from 0.
struct GridCell {
    std::size_t row = 0;
    std::size_t column = 0;

    bool operator==(const GridCell&) const = default;
};

// Where Enter moves when its switch is on: the next column; from the last
// column the first column of the next row, or of the first row from the last row.
GridCell enterNextCell(GridCell current, std::size_t rowCount, std::size_t columnCount);

} // namespace tessera
