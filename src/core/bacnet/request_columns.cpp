#include "core/bacnet/request_columns.h"

#include <span>

#include "core/bacnet/bacnet_names.h"

namespace tessera {
namespace {

std::vector<std::string> items(std::initializer_list<const char*> texts)
{
    return std::vector<std::string>(texts.begin(), texts.end());
}

std::vector<std::string> names(std::span<const NamedCode> list)
{
    std::vector<std::string> texts;
    for (const NamedCode& entry : list) texts.emplace_back(entry.name);
    return texts;
}

} // namespace

const std::vector<std::string>& readObjectTypes()
{
    static const auto list = names(objectTypeNames());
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
    static const auto list = names(propertyNames());
    return list;
}

const std::vector<std::string>& writeProperties()
{
    static const auto list = items({"Present Value (85)"});
    return list;
}

const std::vector<std::string>& dataTypes()
{
    static const auto list = names(dataTypeNames());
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

} // namespace tessera
