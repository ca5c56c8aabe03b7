#include "core/ede/ede_import.h"

#include <algorithm>
#include <type_traits>

#include "core/bacnet/bacnet_names.h"
#include "core/bacnet/request_check.h"
#include "core/bacnet/request_columns.h"
#include "core/language/text_entries.h"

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

template <typename Column> struct RowWriter {
    std::vector<std::string>& cells;

    void set(Column column, std::string_view text) { cells[static_cast<std::size_t>(column)] = std::string(text); }
};

// The new row of an imported object, its Position still to be placed; a
// write row has four cells more than a read row.
template <typename Column> ImportedRow importedRow(const EdeObject& object, std::string_view address)
{
    using C = Column;
    constexpr bool kWrite = std::is_same_v<Column, WriteColumn>;
    const EdeTypeMapping mapping = edeTypeMapping(object.objectType);
    ImportedRow row;
    row.table = kWrite ? StoredTable::BacnetWrite : StoredTable::BacnetRead;
    row.cells.resize(ColumnsOf<Column>::list.size());
    row.bytes = static_cast<std::uint32_t>(std::max(mapping.numByte, 1));
    row.positionColumns = {columnIndex(C::Position)};
    RowWriter<C> cells{row.cells};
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
    cells.set(C::StartBit, "0");
    cells.set(C::Mnemonic, edeMnemonic(object));
    return row;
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

std::vector<ImportedRow> edeImportRows(std::span<const EdeObject> objects, std::string_view address)
{
    std::vector<ImportedRow> rows;
    // The reads first, then the writes after them.
    for (const bool writes : {false, true}) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const EdeObject& object = objects[i];
            if (!object.importObject || !(writes ? object.write : object.read)) continue;
            ImportedRow& row = rows.emplace_back(writes ? importedRow<WriteColumn>(object, address)
                                                        : importedRow<ReadColumn>(object, address));
            row.source = i;
        }
    }
    return rows;
}

std::optional<Message> objectsNotAddedMessage(const ImportedRowsAdded& added)
{
    if (added.sourcesNotAdded == 0) return std::nullopt;
    return Message{{CountPart{added.sourcesNotAdded, Text::EdeObjectsNotAdded}}};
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

} // namespace tessera
