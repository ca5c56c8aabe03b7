#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/settings/par_gen_fields.h"

namespace tessera {

// BACnet data link of the converter: the index of the BACnet type list. It is
// also the bank type the compiler hands to the update program.
inline constexpr int kBacnetIp = 0;
inline constexpr int kBacnetMsTp = 1;

// The communication settings of one configuration, as ParGen.xml holds them:
// the 25 values of the field list, each the text as typed (never
// normalised), except the three list indexes and the gateway flag, which
// are stored as the file stores them ("2", "1"/"0").
class ParGen {
public:
    // The defaults of a new configuration, from the field list.
    ParGen();

    // One value as the file stores it.
    const std::string& stored(ParGenField field) const { return values_[static_cast<std::size_t>(field)]; }
    // Takes one value as the file stores it: a list index that is not a
    // number or lies outside its list takes the list's default, and the
    // flag is on only for the text "1".
    void setStored(ParGenField field, std::string_view text);

    // A list's chosen index; a flag's state; the four octets from the first.
    int listIndex(ParGenField field) const;
    bool isSet(ParGenField field) const { return stored(field) == "1"; }
    std::array<std::string, 4> octets(ParGenField first) const;
    void setOctets(ParGenField first, const std::array<std::string, 4>& octets);

    int bacnetType() const { return listIndex(ParGenField::BacnetMasterType); }
    bool isMsTp() const { return bacnetType() != kBacnetIp; }

    friend bool operator==(const ParGen&, const ParGen&) = default;

private:
    std::array<std::string, kParGenFieldCount> values_;
};

} // namespace tessera
