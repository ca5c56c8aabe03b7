#pragma once

#include <array>
#include <string>
#include <string_view>

#include "settings/par_gen_fields.h"

namespace tessera {

// BACnet data link of the converter: the index of the BACnet type list. It is
// also the bank type the compiler hands to the update program.
inline constexpr int kBacnetIp = 0;
inline constexpr int kBacnetMsTp = 1;

// The device name edits take at most this many characters.
inline constexpr int kDeviceNameMaxLength = 15;

// The communication settings of one configuration, as ParGen.xml holds them.
// Every value is the text as typed (never normalised), except the three list
// indexes and the gateway flag.
struct ParGen {
    // The defaults of a new configuration, from the field list.
    ParGen();

    int bacnetMasterType = 0;
    // Octets 1 to 4 of each address.
    std::array<std::string, 4> bacnetMasterIp;
    std::array<std::string, 4> bacnetMasterSm;
    bool bacnetMasterEnGat = false;
    std::array<std::string, 4> bacnetMasterGat;
    std::string bacnetMasterPort;
    std::string bacnetMasterIpDeviceName;
    std::string bacnetMasterDevInstance;
    int bacnetMasterSerBaud = 0;
    int bacnetMasterSerPar = 0;
    std::string bacnetMasterSerDeviceName;
    std::string bacnetMasterSerMacAddress;
    std::string bacnetMasterSerMaxMaster;
    std::string bacnetMasterSerMaxInfoFrames;
    std::string bacnetMasterSerDevInstance;
    int canBaudrate = 0;

    bool isMsTp() const { return bacnetMasterType != kBacnetIp; }

    // One value as the file stores it: the text, the list index in decimal,
    // "1" or "0" for the gateway flag.
    std::string stored(ParGenField field) const;
    // Takes one value as the file stores it: a list index that is not a
    // number or lies outside its list takes the list's default, and the
    // flag is on only for the text "1".
    void setStored(ParGenField field, std::string_view text);

    friend bool operator==(const ParGen&, const ParGen&) = default;
};

} // namespace tessera
