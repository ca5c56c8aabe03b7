#include "core/ede/ede_import.h"

#include <algorithm>
#include <set>
#include <type_traits>

#include "core/bacnet/bacnet_names.h"
#include "core/bacnet/request_check.h"
#include "core/bacnet/request_columns.h"
#include "core/base/text.h"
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

bool edeObjectChosen(const EdeObject& object)
{
    return object.importObject && (object.read || object.write);
}

MessagePart edeDeviceLabel(std::int32_t instance)
{
    if (instance < 0) return Text::EdeNoDeviceInstance;
    return std::to_string(instance);
}

std::optional<EdeAddressError> edeAddressesError(int bacnetType, std::span<const EdeObject> objects,
                                                 const EdeAddresses& addresses)
{
    if (bacnetType != 0 && bacnetType != 1) return std::nullopt;
    std::set<std::int32_t> checked;
    for (const EdeObject& object : objects) {
        if (!edeObjectChosen(object) || !checked.insert(object.deviceObjInstance).second) continue;
        const auto address = addresses.find(object.deviceObjInstance);
        const MessagePart device = edeDeviceLabel(object.deviceObjInstance);
        if (address == addresses.end() || trimView(address->second).empty()) {
            const Text missing = bacnetType == 0 ? Text::EdeDeviceHasNoIpAddress : Text::EdeDeviceHasNoSlaveId;
            return EdeAddressError{object.deviceObjInstance, {{Text::EdeDeviceNamed, device, missing}}};
        }
        if (const std::optional<Text> wrong = edeDeviceError(bacnetType, address->second)) {
            return EdeAddressError{object.deviceObjInstance,
                                   {{Text::EdeDeviceNamed, device, Text::EdeDeviceAddressWrong, *wrong}}};
        }
    }
    return std::nullopt;
}

namespace {

// The rows of the chosen objects whose device addressOf gives an address.
template <typename AddressOf>
std::vector<ImportedRow> importRows(std::span<const EdeObject> objects, const AddressOf& addressOf)
{
    std::vector<ImportedRow> rows;
    // The reads first, then the writes after them.
    for (const bool writes : {false, true}) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const EdeObject& object = objects[i];
            if (!object.importObject || !(writes ? object.write : object.read)) continue;
            const std::optional<std::string_view> address = addressOf(object);
            if (!address) continue;
            ImportedRow& row = rows.emplace_back(writes ? importedRow<WriteColumn>(object, *address)
                                                        : importedRow<ReadColumn>(object, *address));
            row.source = i;
        }
    }
    return rows;
}

} // namespace

std::vector<ImportedRow> edeImportRows(std::span<const EdeObject> objects, const EdeAddresses& addresses)
{
    return importRows(objects, [&addresses](const EdeObject& object) -> std::optional<std::string_view> {
        const auto address = addresses.find(object.deviceObjInstance);
        if (address == addresses.end()) return std::nullopt;
        return address->second;
    });
}

std::vector<ImportedRow> edeImportRows(std::span<const EdeObject> objects, std::string_view address)
{
    return importRows(objects, [address](const EdeObject&) { return std::optional<std::string_view>(address); });
}

std::optional<Message> edeAddedMessage(const ImportedRowsAdded& added)
{
    const std::size_t reads = added.rows[StoredTable::BacnetRead];
    const std::size_t writes = added.rows[StoredTable::BacnetWrite];
    if (reads == 0 && writes == 0) return std::nullopt;
    Message message{{CountPart{reads, Text::EdeReadRequestsAnd}, CountPart{writes, Text::EdeWriteRequestsAdded}}};
    const Message positions = valuePositionsMessage(added.placed);
    message.parts.insert(message.parts.end(), positions.parts.begin(), positions.parts.end());
    message.parts.emplace_back(std::string("."));
    return message;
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
        {EdeProblemKind::NoStart, Text::EdeNoStart},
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
    return {{entry, std::move(file)}};
}

} // namespace tessera
