#include "core/tables/table_navigation.h"

namespace tessera {

GridCell enterNextCell(GridCell current, std::size_t rowCount, std::size_t columnCount)
{
    if (current.column + 1 < columnCount) return {current.row, current.column + 1};
    return {current.row + 1 < rowCount ? current.row + 1 : 0, 0};
}

} // namespace tessera
