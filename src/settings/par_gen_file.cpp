#include "settings/par_gen_file.h"

#include <array>

#include "common/int_conversion.h"

namespace tessera {
namespace {

// Where one value of the record sits; exactly one of the pointers is set.
struct Slot {
    std::string_view name;
    std::string* text = nullptr;
    int* index = nullptr;
    bool* flag = nullptr;
    int listSize = 0;
    int defaultIndex = 0;
};

Slot text(std::string_view name, std::string& value)
{
    return {name, &value};
}

Slot list(std::string_view name, int& value, std::size_t listSize, int defaultIndex)
{
    return {name, nullptr, &value, nullptr, static_cast<int>(listSize), defaultIndex};
}

// The values in the order of the file.
std::array<Slot, 25> slots(ParGen& r)
{
    return {{
        list("BACnet_Master_Type", r.bacnetMasterType, kBacnetTypeItems.size(), kDefaultBacnetType),
        text("BACnet_Master_IP1", r.bacnetMasterIp[0]),
        text("BACnet_Master_IP2", r.bacnetMasterIp[1]),
        text("BACnet_Master_IP3", r.bacnetMasterIp[2]),
        text("BACnet_Master_IP4", r.bacnetMasterIp[3]),
        text("BACnet_Master_SM1", r.bacnetMasterSm[0]),
        text("BACnet_Master_SM2", r.bacnetMasterSm[1]),
        text("BACnet_Master_SM3", r.bacnetMasterSm[2]),
        text("BACnet_Master_SM4", r.bacnetMasterSm[3]),
        {"BACnet_Master_EN_GAT", nullptr, nullptr, &r.bacnetMasterEnGat},
        text("BACnet_Master_GAT1", r.bacnetMasterGat[0]),
        text("BACnet_Master_GAT2", r.bacnetMasterGat[1]),
        text("BACnet_Master_GAT3", r.bacnetMasterGat[2]),
        text("BACnet_Master_GAT4", r.bacnetMasterGat[3]),
        text("BACnet_Master_Port", r.bacnetMasterPort),
        text("BACnet_Master_IP_Device_Name", r.bacnetMasterIpDeviceName),
        text("BACnet_Master_Dev_Instance", r.bacnetMasterDevInstance),
        list("BACnet_Master_Ser_Baud", r.bacnetMasterSerBaud, kSerialBaudItems.size(), kDefaultSerialBaud),
        list("BACnet_Master_Ser_Par", r.bacnetMasterSerPar, kParityItems.size(), kDefaultParity),
        text("BACnet_Master_Ser_Device_Name", r.bacnetMasterSerDeviceName),
        text("BACnet_Master_Ser_MAC_Address", r.bacnetMasterSerMacAddress),
        text("BACnet_Master_Ser_Max_Master", r.bacnetMasterSerMaxMaster),
        text("BACnet_Master_Ser_Max_Info_Frames", r.bacnetMasterSerMaxInfoFrames),
        text("BACnet_Master_Ser_Dev_Instance", r.bacnetMasterSerDevInstance),
        list("CAN_Baudrate", r.canBaudrate, kCanBaudItems.size(), kDefaultCanBaud),
    }};
}

void read(const Slot& slot, const std::string& stored)
{
    if (slot.text) {
        *slot.text = stored;
    } else if (slot.index) {
        const int index = strToIntDef(stored, slot.defaultIndex);
        // A hand-edited index outside the list would leave the list without a choice.
        *slot.index = index >= 0 && index < slot.listSize ? index : slot.defaultIndex;
    } else {
        *slot.flag = stored == "1";
    }
}

std::string written(const Slot& slot)
{
    if (slot.text) return *slot.text;
    if (slot.index) return std::to_string(*slot.index);
    return *slot.flag ? "1" : "0";
}

} // namespace

ParGenLoad loadParGen(const std::filesystem::path& file)
{
    ParGenLoad load;
    pugi::xml_document document;
    const XmlLoadResult result = loadXmlFile(file, document);
    load.status = result.status;
    load.message = result.message;
    if (!result.loaded()) return load;

    const pugi::xml_node root = firstNode(document);
    for (const Slot& slot : slots(load.record)) {
        if (const pugi::xml_node element = childElement(root, slot.name)) read(slot, elementText(element));
    }
    return load;
}

std::vector<std::pair<std::string_view, std::string>> parGenElements(const ParGen& record)
{
    ParGen copy = record;
    std::vector<std::pair<std::string_view, std::string>> elements;
    for (const Slot& slot : slots(copy)) elements.emplace_back(slot.name, written(slot));
    return elements;
}

std::optional<std::string> saveParGen(const std::filesystem::path& file, const ParGen& record)
{
    pugi::xml_document document;
    const pugi::xml_node root = startConfigurationDocument(document, kParGenRootName);
    for (const auto& [name, value] : parGenElements(record)) appendTextElement(root, name, value);
    return saveXmlFile(document, file);
}

} // namespace tessera
