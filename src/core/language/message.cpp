#include "core/language/message.h"

#include "core/language/check_failure.h"

#include "core/language/plural_forms.h"
#include "core/language/string_table.h"

namespace tessera {

std::string formatMessage(const Message& message, const StringTable& strings)
{
    std::string text;
    for (const MessagePart& part : message.parts) {
        if (const Text* entry = std::get_if<Text>(&part)) {
            text += strings.text(*entry);
        } else if (const CountPart* counted = std::get_if<CountPart>(&part)) {
            text += countText(strings, counted->count, counted->plural);
        } else {
            text += std::get<std::string>(part);
        }
    }
    return text;
}

std::string formatCheckFailure(const CheckFailure& failure, const StringTable& strings)
{
    return formatMessage(failure.message, strings);
}

} // namespace tessera
