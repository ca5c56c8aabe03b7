#include "core/ede/ede_import.h"

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/bacnet/bacnet_names.h"
#include "core/bacnet/request_check.h"
#include "core/bacnet/request_columns.h"
#include "core/bacnet/request_tables.h"
#include "core/base/int_conversion.h"
#include "core/can/frame_columns.h"
#include "core/tables/exchange_memory.h"

namespace tessera {
namespace {

constexpr std::string_view kPresentValue = "Present Value (85)";
constexpr std::string_view kPollTime = "1000";

struct TypeRow {
    ObjectType type;
    DataType dataType;
    std::int32_t numByte;
};

constexpr TypeRow kTypeRows[] = {
    {ObjectType::AnalogInput, DataType::Real, 4},
    {ObjectType::AnalogOutput, DataType::Real, 4},
    {ObjectType::AnalogValue, DataType::Real, 4},
    {ObjectType::BinaryInput, DataType::Enumerated, 1},
    {ObjectType::BinaryOutput, DataType::Enumerated, 1},
    {ObjectType::BinaryValue, DataType::Enumerated, 1},
    {ObjectType::MultiStateInput, DataType::UnsignedInt, 4},
    {ObjectType::MultiStateOutput, DataType::UnsignedInt, 4},
    {ObjectType::MultiStateValue, DataType::UnsignedInt, 4},
    {ObjectType::LifeSafetyPoint, DataType::Enumerated, 2},
    {ObjectType::LifeSafetyZone, DataType::Enumerated, 2},
    {ObjectType::Accumulator, DataType::UnsignedInt, 4},
    {ObjectType::IntegerValue, DataType::SignedInt, 4},
    {ObjectType::LargeAnalogValue, DataType::Double, 8},
    {ObjectType::PositiveIntegerValue, DataType::UnsignedInt, 4},
};

std::string_view dataTypeName(DataType type)
{
    return codeName(dataTypeNames(), static_cast<std::int32_t>(type)).value_or("");
}

// The rows of one table an import may fill: its rows not in use, in order.
class FreeRows {
public:
    FreeRows(const TextTable& rows, int bacnetType)
    {
        std::vector<bool> used(rows.rowCount(), false);
        for (std::size_t row : usedRows(rows, requestKeyColumn(bacnetType))) used[row] = true;
        for (std::size_t row = 0; row < rows.rowCount(); ++row) {
            if (!used[row]) rows_.push_back(row);
        }
    }

    bool empty() const { return taken_ == rows_.size(); }
    std::size_t take() { return rows_[taken_++]; }

private:
    std::vector<std::size_t> rows_;
    std::size_t taken_ = 0;
};

// The end of the bytes [first, first + count) inside the exchange memory, or
// nothing for bytes that do not start inside it.
std::optional<std::int64_t> endInMemory(std::int32_t first, std::int32_t count)
{
    if (first < 0 || first >= static_cast<std::int32_t>(kExchangeMemorySize) || count < 0) return std::nullopt;
    return std::min<std::int64_t>(std::int64_t{first} + std::max(count, 1), kExchangeMemorySize);
}

template <typename Column> struct RowWriter {
    std::vector<CellChange>& changes;
    std::size_t row;

    void set(Column column, std::string_view text)
    {
        changes.push_back({row, static_cast<std::size_t>(column), std::string(text)});
    }
};

// The cells of a new row for an imported object; a write row has four cells more than a read row.
template <typename Column>
void addRow(std::vector<CellChange>& changes, std::size_t row, std::int64_t position, const EdeObject& object,
            std::string_view address)
{
    using C = Column;
    constexpr bool kWrite = std::is_same_v<Column, WriteColumn>;
    const EdeTypeMapping mapping = edeTypeMapping(object.objectType);
    RowWriter<C> cells{changes, row};
    cells.set(C::Enable, "Y");
    cells.set(C::Address, address);
    cells.set(C::ObjectType, mapping.objectType);
    if constexpr (kWrite) cells.set(C::DataType, mapping.dataType);
    cells.set(C::Instance, std::to_string(object.objectInstance));
    cells.set(C::Property, kPresentValue);
    if constexpr (kWrite) cells.set(C::Priority, "0");
    cells.set(C::NumByte, std::to_string(mapping.numByte));
    cells.set(C::EnableDestination, "N");
    cells.set(C::DestinationNetwork, "");
    cells.set(C::DestinationLength, "");
    cells.set(C::DestinationAddress, "");
    if constexpr (kWrite) {
        cells.set(C::OnChange, "N");
        cells.set(C::OnTimer, "N");
    }
    cells.set(C::PollTime, kPollTime);
    cells.set(C::MaxError, "0");
    cells.set(C::Position, std::to_string(position));
    cells.set(C::StartBit, "0");
    cells.set(C::Mnemonic, edeMnemonic(object));
}

} // namespace

EdeTypeMapping edeTypeMapping(std::int32_t objectType)
{
    for (const TypeRow& row : kTypeRows) {
        if (static_cast<std::int32_t>(row.type) == objectType) {
            return {codeName(objectTypeNames(), objectType).value_or(""), dataTypeName(row.dataType), row.numByte};
        }
    }
    return {"", dataTypeName(DataType::Null), 4};
}

std::string edeMnemonic(const EdeObject& object)
{
    return object.objectName + " - " + object.description;
}

std::optional<Text> edeDeviceError(int bacnetType, std::string_view address)
{
    if (isValidDeviceAddress(bacnetType, address)) return std::nullopt;
    return bacnetType == 0 ? Text::EdeIpAddressError : Text::EdeSlaveIdError;
}

std::int64_t firstFreePosition(const TextTable& read, const TextTable& write, int bacnetType, const TextTable& receive,
                               const TextTable& transmit)
{
    std::int64_t next = 0;
    const auto take = [&next](std::optional<std::int64_t> end) {
        if (end) next = std::max(next, *end);
    };
    const std::size_t key = requestKeyColumn(bacnetType);
    for (const auto& [rows, position, numByte] : {std::tuple{&read, static_cast<std::size_t>(ReadColumn::Position),
                                                             static_cast<std::size_t>(ReadColumn::NumByte)},
                                                  std::tuple{&write, static_cast<std::size_t>(WriteColumn::Position),
                                                             static_cast<std::size_t>(WriteColumn::NumByte)}}) {
        for (std::size_t row : usedRows(*rows, key)) {
            const std::int32_t size = strToIntDef(rows->cell(row, numByte), -1);
            if (size >= 0) take(endInMemory(strToIntDef(rows->cell(row, position), -1), size));
        }
    }
    // A frame's data bytes up to its Dimension, as the compiler reads them.
    static_assert(static_cast<std::size_t>(ReceiveColumn::CobId) == static_cast<std::size_t>(TransmitColumn::CobId));
    static_assert(static_cast<std::size_t>(ReceiveColumn::Dim) == static_cast<std::size_t>(TransmitColumn::Dim));
    const std::pair<const TextTable*, std::size_t> frames[] = {
        {&receive, static_cast<std::size_t>(ReceiveColumn::Byte1)},
        {&transmit, static_cast<std::size_t>(TransmitColumn::Byte1)}};
    for (const auto& [rows, byte1] : frames) {
        for (std::size_t row : usedRows(*rows, static_cast<std::size_t>(ReceiveColumn::CobId))) {
            const std::int32_t dimension =
                std::clamp(compiledInteger(kReceiveFrameColumns[static_cast<std::size_t>(ReceiveColumn::Dim)].compiled,
                                           rows->cell(row, static_cast<std::size_t>(ReceiveColumn::Dim))),
                           0, 8);
            for (std::int32_t n = 0; n < dimension; ++n) {
                take(endInMemory(strToIntDef(rows->cell(row, byte1 + static_cast<std::size_t>(n)), -1), 1));
            }
        }
    }
    return next;
}

EdeRequestsAdded addEdeRequests(const TextTable& read, const TextTable& write, int bacnetType,
                                std::span<const EdeObject> objects, std::string_view address, std::int64_t firstFree)
{
    EdeRequestsAdded added;
    std::vector<bool> missing(objects.size(), false);
    std::int64_t next = firstFree;
    // The reads first, then the writes after them: no value shares a byte.
    const auto fill = [&](bool writes) {
        FreeRows free(writes ? write : read, bacnetType);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const EdeObject& object = objects[i];
            if (!object.importObject || !(writes ? object.write : object.read)) continue;
            const std::int32_t numByte = edeTypeMapping(object.objectType).numByte;
            // The value must end inside the memory, at position 1439 at the latest.
            if (free.empty() || next + std::max(numByte, 1) > static_cast<std::int64_t>(kExchangeMemorySize)) {
                missing[i] = true;
                continue;
            }
            if (writes) {
                addRow<WriteColumn>(added.write, free.take(), next, object, address);
                ++added.writeRows;
            } else {
                addRow<ReadColumn>(added.read, free.take(), next, object, address);
                ++added.readRows;
            }
            next += std::max(numByte, 1);
        }
    };
    fill(false);
    fill(true);
    added.objectsNotAdded = static_cast<std::size_t>(std::count(missing.begin(), missing.end(), true));
    return added;
}

std::optional<Message> objectsNotAddedMessage(const EdeRequestsAdded& added)
{
    if (added.objectsNotAdded == 0) return std::nullopt;
    return Message{{CountPart{added.objectsNotAdded, Text::EdeObjectsNotAdded}}};
}

Message edeProblemMessage(const EdeProblem& problem)
{
    const std::pair<EdeProblemKind, Text> entries[] = {
        {EdeProblemKind::CannotOpen, Text::EdeCannotOpen},
        {EdeProblemKind::TooFewLines, Text::EdeTooFewLines},
        {EdeProblemKind::NoMarker, Text::EdeNoMarker},
        {EdeProblemKind::CommaSeparated, Text::EdeCommaSeparated},
        {EdeProblemKind::NoListedObject, Text::EdeNoListedObject},
    };
    Text entry = Text::EdeNoListedObject;
    for (const auto& [kind, text] : entries) {
        if (kind == problem.kind) entry = text;
    }
    std::string file = "\n" + problem.file;
    if (!problem.reason.empty()) file += ": " + problem.reason;
    if (problem.kind == EdeProblemKind::UnkeepableCharacter) {
        return {{Text::EdeUnkeepableLine, std::to_string(problem.line), Text::EdeUnkeepableCharacter, std::move(file)}};
    }
    if (problem.commaSeparated) return {{entry, std::string("\n"), Text::EdeCommaSeparated, std::move(file)}};
    return {{entry, std::move(file)}};
}

void applyCellChanges(TextTable& table, std::span<const CellChange> changes)
{
    for (const CellChange& change : changes) table.setCell(change.row, change.column, change.text);
}

} // namespace tessera
