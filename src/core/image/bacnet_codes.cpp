#include "core/image/bacnet_codes.h"

#include "core/bacnet/bacnet_names.h"
#include "core/base/int_conversion.h"
#include "core/base/text.h"

namespace tessera {

std::int32_t getPropertyCode(std::string_view text)
{
    if (const auto code = namedCode(propertyNames(), text)) return *code;
    return strToIntDef(trimView(text), 0);
}

std::int32_t getObjectTypeCode(std::string_view text)
{
    if (const auto code = namedCode(objectTypeNames(), text)) return *code;
    return strToIntDef(trimView(text), 0);
}

std::int32_t getDataTypeCode(std::string_view text)
{
    return namedCode(dataTypeNames(), text).value_or(0);
}

std::optional<std::string_view> propertyName(std::int32_t code)
{
    return codeName(propertyNames(), code);
}

std::optional<std::string_view> objectTypeName(std::int32_t code)
{
    return codeName(objectTypeNames(), code);
}

std::optional<std::string_view> dataTypeName(std::int32_t code)
{
    return codeName(dataTypeNames(), code);
}

} // namespace tessera
