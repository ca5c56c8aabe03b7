#include "core/settings/par_gen.h"

#include "core/base/int_conversion.h"

namespace tessera {

ParGen::ParGen()
{
    for (std::size_t i = 0; i < kParGenFieldCount; ++i) {
        const auto field = static_cast<ParGenField>(i);
        setStored(field, parGenField(field).defaultText);
    }
}

void ParGen::setStored(ParGenField field, std::string_view text)
{
    const ParGenFieldSpec& description = parGenField(field);
    std::string& value = values_[static_cast<std::size_t>(field)];
    switch (description.kind) {
    case ParGenKind::Text:
        value = std::string(text);
        return;
    case ParGenKind::ListIndex: {
        const int defaultIndex = strToIntDef(description.defaultText, 0);
        const int index = strToIntDef(text, defaultIndex);
        // A hand-edited index outside the list would leave the list without a choice.
        const bool listed = index >= 0 && static_cast<std::size_t>(index) < description.items.size();
        value = std::to_string(listed ? index : defaultIndex);
        return;
    }
    case ParGenKind::Flag:
        value.assign(1, text == "1" ? '1' : '0');
        return;
    }
}

int ParGen::listIndex(ParGenField field) const
{
    // Stored by setStored, so always an index of the list.
    return strToIntDef(stored(field), 0);
}

std::array<std::string, 4> ParGen::octets(ParGenField first) const
{
    std::array<std::string, 4> octets;
    for (std::size_t i = 0; i < octets.size(); ++i) octets[i] = stored(parGenFieldAt(first, i));
    return octets;
}

void ParGen::setOctets(ParGenField first, const std::array<std::string, 4>& octets)
{
    for (std::size_t i = 0; i < octets.size(); ++i) setStored(parGenFieldAt(first, i), octets[i]);
}

} // namespace tessera
