// The property of every table file: what a window loads, saved and loaded
// again, gives the same cells in the rows in use (the rows below an empty row
// closed up), or the save refuses with its reason; nothing is lost silently.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/bacnet/request_file.h"
#include "core/can/frame_file.h"
#include "core/configuration/stored_tables.h"
#include "fuzz_input.h"

namespace {

using namespace tessera;

std::vector<std::vector<std::string>> rowsInUse(const TextTable& table, StoredTable stored, int bacnetType)
{
    const StoredTableDescriptor& descriptor = storedTable(stored);
    std::vector<std::vector<std::string>> rows;
    for (std::size_t row : usedRows(table, keyColumn(descriptor, bacnetType))) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (std::size_t column = 1; column < descriptor.columns.size(); ++column)
            cells.push_back(table.cell(row, column));
    }
    return rows;
}

void requestRoundTrip(const std::filesystem::path& file, int bacnetType)
{
    const RequestTablesLoad first = loadRequestTables(file);
    if (first.error) return;
    const auto saved = fuzzing::scratchFolder() / "saved.xml";
    if (!saveRequestTables(saved, bacnetType, first.read, first.write)) return;
    const RequestTablesLoad second = loadRequestTables(saved);
    if (second.error ||
        rowsInUse(first.read, StoredTable::BacnetRead, bacnetType) !=
            rowsInUse(second.read, StoredTable::BacnetRead, bacnetType) ||
        rowsInUse(first.write, StoredTable::BacnetWrite, bacnetType) !=
            rowsInUse(second.write, StoredTable::BacnetWrite, bacnetType)) {
        std::abort();
    }
}

void frameRoundTrip(const std::filesystem::path& file, StoredTable kind)
{
    const FrameTableLoad first = loadFrameTable(file, kind);
    if (first.error) return;
    const auto saved = fuzzing::scratchFolder() / "saved.xml";
    if (!saveFrameTable(saved, kind, first.table)) return;
    const FrameTableLoad second = loadFrameTable(saved, kind);
    if (second.error || rowsInUse(first.table, kind, 0) != rowsInUse(second.table, kind, 0)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = fuzzing::writeScratchFile("table.xml", fuzzing::asText(data, size));
    for (int bacnetType : {0, 2}) requestRoundTrip(file, bacnetType);
    for (StoredTable kind : {StoredTable::CanReceive, StoredTable::CanTransmit}) frameRoundTrip(file, kind);
    return 0;
}
