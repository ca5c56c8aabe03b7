#include "core/settings/bacnet_type.h"

#include "core/base/int_conversion.h"
#include "core/base/xml_file.h"
#include "core/settings/par_gen_fields.h"

namespace tessera {

std::optional<int> readBacnetType(const std::filesystem::path& parGenFile)
{
    pugi::xml_document document;
    if (!loadXmlFile(parGenFile, document).loaded()) return std::nullopt;
    const pugi::xml_node type = childElement(firstNode(document), parGenField(ParGenField::BacnetMasterType).element);
    if (!type) return std::nullopt;
    return strToIntDef(elementText(type), 0);
}

} // namespace tessera
