#include "core/settings/par_gen_file.h"

#include "core/base/int_conversion.h"

namespace tessera {

ParGenLoad loadParGen(const std::filesystem::path& file)
{
    ParGenLoad load;
    pugi::xml_document document;
    const XmlLoadResult result = loadXmlFile(file, document);
    load.status = result.status;
    load.error = result.error;
    if (!result.loaded()) return load;

    const pugi::xml_node root = firstNode(document);
    for (std::size_t i = 0; i < kParGenFieldCount; ++i) {
        const auto field = static_cast<ParGenField>(i);
        if (const pugi::xml_node element = childElement(root, parGenField(field).element)) {
            load.record.setStored(field, elementText(element));
            if (field == ParGenField::BacnetMasterType) load.bankType = strToIntDef(elementText(element), 0);
        }
    }
    return load;
}

std::vector<std::pair<std::string_view, std::string>> parGenElements(const ParGen& record)
{
    std::vector<std::pair<std::string_view, std::string>> elements;
    for (std::size_t i = 0; i < kParGenFieldCount; ++i) {
        const auto field = static_cast<ParGenField>(i);
        elements.emplace_back(parGenField(field).element, record.stored(field));
    }
    return elements;
}

IoResult saveParGen(const std::filesystem::path& file, const ParGen& record)
{
    pugi::xml_document document;
    const pugi::xml_node root = startConfigurationDocument(document, kParGenRootName);
    for (const auto& [name, value] : parGenElements(record)) {
        if (auto refused = unkeepableTextReason(name, value)) return IoError{file, *refused, {}};
        appendTextElement(root, name, value);
    }
    return saveXmlFile(document, file, NameCase::Any);
}

} // namespace tessera
