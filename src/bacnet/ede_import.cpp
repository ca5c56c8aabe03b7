#include "bacnet/ede_import.h"

#include <type_traits>
#include <utility>

#include "bacnet/bacnet_names.h"
#include "bacnet/request_check.h"
#include "bacnet/request_columns.h"
#include "bacnet/request_tables.h"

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

// One table being filled: its rows not in use in order, and the next byte.
class TableFill {
public:
    TableFill(RequestTable which, const TextTable& rows, int bacnetType)
        : next_(nextFreePosition(which, rows, bacnetType))
    {
        std::vector<bool> used(rows.rowCount(), false);
        for (std::size_t row : usedRows(rows, requestKeyColumn(bacnetType))) used[row] = true;
        for (std::size_t row = 0; row < rows.rowCount(); ++row) {
            if (!used[row]) freeRows_.push_back(row);
        }
    }

    bool full() const { return taken_ == freeRows_.size(); }

    // The next free row and the position of a value of numByte bytes.
    std::pair<std::size_t, std::int64_t> take(std::int32_t numByte)
    {
        const std::pair<std::size_t, std::int64_t> at{freeRows_[taken_++], next_};
        next_ += numByte;
        return at;
    }

private:
    std::vector<std::size_t> freeRows_;
    std::size_t taken_ = 0;
    std::int64_t next_;
};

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

EdeRequestsAdded addEdeRequests(const TextTable& read, const TextTable& write, int bacnetType,
                                std::span<const EdeObject> objects, std::string_view address)
{
    EdeRequestsAdded added;
    TableFill readFill(RequestTable::Read, read, bacnetType);
    TableFill writeFill(RequestTable::Write, write, bacnetType);
    for (const EdeObject& object : objects) {
        if (!object.importObject) continue;
        const std::int32_t numByte = edeTypeMapping(object.objectType).numByte;
        bool missing = false;
        if (object.read) {
            if (readFill.full()) {
                missing = true;
            } else {
                const auto [row, position] = readFill.take(numByte);
                addRow<ReadColumn>(added.read, row, position, object, address);
                ++added.readRows;
            }
        }
        if (object.write) {
            if (writeFill.full()) {
                missing = true;
            } else {
                const auto [row, position] = writeFill.take(numByte);
                addRow<WriteColumn>(added.write, row, position, object, address);
                ++added.writeRows;
            }
        }
        if (missing) ++added.objectsNotAdded;
    }
    return added;
}

std::optional<Message> objectsNotAddedMessage(const EdeRequestsAdded& added)
{
    if (added.objectsNotAdded == 0) return std::nullopt;
    return Message{{std::to_string(added.objectsNotAdded), Text::EdeObjectsNotAdded}};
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
    return {{entry, std::move(file)}};
}

void applyCellChanges(TextTable& table, std::span<const CellChange> changes)
{
    for (const CellChange& change : changes) table.setCell(change.row, change.column, change.text);
}

} // namespace tessera
