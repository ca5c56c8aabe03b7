#include "settings/par_gen.h"

#include "common/int_conversion.h"

namespace tessera {
namespace {

// Where one value of the record sits; exactly one of the pointers is set.
struct Slot {
    std::string* text = nullptr;
    int* index = nullptr;
    bool* flag = nullptr;
};

Slot slot(ParGen& r, ParGenField field)
{
    using F = ParGenField;
    const auto octet = [](F first, F field) {
        return static_cast<std::size_t>(field) - static_cast<std::size_t>(first);
    };
    switch (field) {
    case F::BacnetMasterType:
        return {nullptr, &r.bacnetMasterType};
    case F::Ip1:
    case F::Ip2:
    case F::Ip3:
    case F::Ip4:
        return {&r.bacnetMasterIp[octet(F::Ip1, field)]};
    case F::Sm1:
    case F::Sm2:
    case F::Sm3:
    case F::Sm4:
        return {&r.bacnetMasterSm[octet(F::Sm1, field)]};
    case F::EnGat:
        return {nullptr, nullptr, &r.bacnetMasterEnGat};
    case F::Gat1:
    case F::Gat2:
    case F::Gat3:
    case F::Gat4:
        return {&r.bacnetMasterGat[octet(F::Gat1, field)]};
    case F::Port:
        return {&r.bacnetMasterPort};
    case F::IpDeviceName:
        return {&r.bacnetMasterIpDeviceName};
    case F::DevInstance:
        return {&r.bacnetMasterDevInstance};
    case F::SerBaud:
        return {nullptr, &r.bacnetMasterSerBaud};
    case F::SerPar:
        return {nullptr, &r.bacnetMasterSerPar};
    case F::SerDeviceName:
        return {&r.bacnetMasterSerDeviceName};
    case F::SerMacAddress:
        return {&r.bacnetMasterSerMacAddress};
    case F::SerMaxMaster:
        return {&r.bacnetMasterSerMaxMaster};
    case F::SerMaxInfoFrames:
        return {&r.bacnetMasterSerMaxInfoFrames};
    case F::SerDevInstance:
        return {&r.bacnetMasterSerDevInstance};
    case F::CanBaudrate:
        return {nullptr, &r.canBaudrate};
    }
    return {};
}

} // namespace

ParGen::ParGen()
{
    for (std::size_t i = 0; i < kParGenFieldCount; ++i) {
        const auto field = static_cast<ParGenField>(i);
        setStored(field, parGenField(field).defaultText);
    }
}

std::string ParGen::stored(ParGenField field) const
{
    // Read only: the slot is the one the writer below uses.
    const Slot value = slot(const_cast<ParGen&>(*this), field);
    if (value.text) return *value.text;
    if (value.index) return std::to_string(*value.index);
    return *value.flag ? "1" : "0";
}

void ParGen::setStored(ParGenField field, std::string_view text)
{
    const Slot value = slot(*this, field);
    if (value.text) {
        *value.text = std::string(text);
    } else if (value.index) {
        const ParGenFieldSpec& fieldDescription = parGenField(field);
        const int defaultIndex = strToIntDef(fieldDescription.defaultText, 0);
        const int index = strToIntDef(text, defaultIndex);
        // A hand-edited index outside the list would leave the list without a choice.
        *value.index =
            index >= 0 && static_cast<std::size_t>(index) < fieldDescription.items.size() ? index : defaultIndex;
    } else {
        *value.flag = text == "1";
    }
}

} // namespace tessera
