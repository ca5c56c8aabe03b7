#include "bacnet/request_file.h"

#include "bacnet/request_columns.h"
#include "common/table_rows.h"

namespace tessera {
namespace {

std::vector<std::string> items(std::initializer_list<const char*> texts)
{
    return std::vector<std::string>(texts.begin(), texts.end());
}

} // namespace

const std::vector<std::string>& readObjectTypes()
{
    static const auto list =
        items({"Accumulator", "Multi-State Input", "Multi-State Output", "Multi-State Value", "Analog Input",
               "Analog Output", "Analog Value", "Binary Input", "Binary Output", "Binary Value", "Integer Value",
               "Large Analog Value", "Positive Integer Value", "Life Safety Point", "Life Safety Zone"});
    return list;
}

const std::vector<std::string>& writeObjectTypes()
{
    static const auto list =
        items({"Multi-State Output", "Multi-State Value", "Analog Output", "Analog Value", "Binary Output",
               "Binary Value", "Integer Value", "Large Analog Value", "Positive Integer Value"});
    return list;
}

const std::vector<std::string>& readProperties()
{
    static const auto list =
        items({"Present Value (85)", "Object Identifier (75)", "Units (117)", "Scale (187)", "PreScale (185)",
               "Polarity (84)", "Event State (36)", "Status Flags (111)", "Object Type (79)", "Number of States (74)"});
    return list;
}

const std::vector<std::string>& writeProperties()
{
    static const auto list = items({"Present Value (85)"});
    return list;
}

const std::vector<std::string>& dataTypes()
{
    static const auto list = items({"Null", "Boolean", "Unsigned Int", "Signed Int", "Real", "Double", "Octet String",
                                    "Character String", "Bit String", "Enumerated", "Date", "Time", "Object ID"});
    return list;
}

const std::vector<std::string>& destinationLengths()
{
    static const auto list = items({"1", "2", "6", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8"});
    return list;
}

const std::vector<std::string>& startBits()
{
    static const auto list = items({"0", "1", "2", "3", "4", "5", "6", "7"});
    return list;
}

RequestTablesLoad loadRequestTables(const std::filesystem::path& file)
{
    RequestTablesLoad load{
        makeTable(kReadRequestColumns), makeTable(kWriteRequestColumns), XmlLoadStatus::Missing, std::nullopt, 0, 0};
    pugi::xml_document document;
    const XmlLoadResult result = loadXmlFile(file, document, AttributeCheck::RootOnlyRowsByReader);
    load.status = result.status;
    load.error = result.error;
    if (!result.loaded()) return load;
    const pugi::xml_node root = firstNode(document);
    std::optional<DuplicateAttribute> duplicate;
    const auto section = [&](std::string_view name, std::span<const ColumnSpec> columns, TextTable& table) {
        const pugi::xml_node element = childElement(root, name);
        if (const char* twice = duplicateAttribute(element); twice && !duplicate) {
            duplicate = DuplicateAttribute{element, twice};
        }
        RowsRead read = readRows(element, columns, table);
        if (read.duplicate && !duplicate) duplicate = std::move(read.duplicate);
        return read.beyond;
    };
    load.readRowsBeyond = section(kBacnetReadSection, kReadRequestColumns, load.read);
    load.writeRowsBeyond = section(kBacnetWriteSection, kWriteRequestColumns, load.write);
    if (duplicate) {
        return {makeTable(kReadRequestColumns),
                makeTable(kWriteRequestColumns),
                XmlLoadStatus::Malformed,
                duplicateAttributeError(file, *duplicate),
                0,
                0};
    }
    return load;
}

IoResult saveRequestTables(const std::filesystem::path& file, int bacnetType, const TextTable& read,
                           const TextTable& write)
{
    const std::size_t key = requestKeyColumn(bacnetType);
    pugi::xml_document document;
    pugi::xml_node root = startConfigurationDocument(document, kBacnetAccessRoot);
    writeRows(root.append_child(std::string(kBacnetReadSection).c_str()), kReadRequestColumns, read,
              rowsInUse(read, key));
    writeRows(root.append_child(std::string(kBacnetWriteSection).c_str()), kWriteRequestColumns, write,
              rowsInUse(write, key));
    return saveXmlFile(document, file);
}

} // namespace tessera
