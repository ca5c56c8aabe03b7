#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// The fields of an EDE object that the import does not use, kept as read.
enum class EdeKept : std::uint8_t {
    Keyname,
    PresentValueDefault,
    MinPresentValue,
    MaxPresentValue,
    HiLimit,
    LowLimit,
    StateTextReference,
    UnitCode,
    VendorSpecificAddress,
};
inline constexpr std::size_t kEdeKeptCount = 9;

// One object of a device's EDE file (BACnet Engineering Data Exchange), one
// member per field of a data line. Only the name, type, instance, description,
// commandable and the three choices are used further; the others are kept as
// read, together in one text: a device of 100,000 objects took 87 MB with a
// string each.
struct EdeObject {
    std::int32_t deviceObjInstance = -1;
    std::string objectName;
    std::int32_t objectType = -1;
    // Read as a 64-bit number, so an instance beyond the 22 bits of BACnet
    // reaches the check as the file gives it.
    std::int64_t objectInstance = -1;
    std::string description;
    bool commandable = false;
    bool supportCov = false;
    // The user's choices in the import window; a listed object starts with
    // import and read set and write set when it is commandable and of a type
    // the write table takes.
    bool importObject = false;
    bool read = false;
    bool write = false;
    // The kept fields one after the other, and where each ends.
    std::string keptText;
    std::array<std::uint32_t, kEdeKeptCount> keptEnds{};

    std::string_view kept(EdeKept field) const
    {
        const auto i = static_cast<std::size_t>(field);
        const std::uint32_t begin = i == 0 ? 0 : keptEnds[i - 1];
        return std::string_view(keptText).substr(begin, keptEnds[i] - begin);
    }
    void setKept(const std::array<std::string_view, kEdeKeptCount>& fields)
    {
        std::size_t size = 0;
        for (std::string_view field : fields) size += field.size();
        keptText.clear();
        keptText.reserve(size);
        for (std::size_t i = 0; i < kEdeKeptCount; ++i) {
            keptText += fields[i];
            keptEnds[i] = static_cast<std::uint32_t>(keptText.size());
        }
    }
};

// Why a file gave no object, for the import window to tell the user.
enum class EdeProblemKind {
    CannotOpen, // reason holds the system's text
    // Neither a "#mandatory" marker line nor a title line naming the columns
    // object-name, object-type and object-instance marks where the objects begin.
    NoStart,
    NoListedObject, // none of the lines names an object of a type the converter serves
    // line: a field the import uses holds a character no configuration file
    // can keep (NUL, U+FFFE, U+FFFF); nothing is listed.
    UnkeepableCharacter,
};

struct EdeProblem {
    EdeProblemKind kind;
    std::string file;   // UTF-8; empty when bytes were read without a file
    std::string reason; // the system's text for CannotOpen, else empty
    // For UnkeepableCharacter: the line, from 1.
    std::size_t line = 0;
};

// A device whose objects the file lists: its instance (the device
// obj.-instance field; -1 when the field is empty or not a number) and the
// name of its device object where the file lists one.
struct EdeDevice {
    std::int32_t instance = -1;
    std::string name;
    // Listed objects of the device.
    std::size_t objects = 0;

    bool operator==(const EdeDevice&) const = default;
};

struct EdeFileContents {
    std::vector<EdeObject> objects;
    // The devices of the listed objects, in the order of their first object.
    std::vector<EdeDevice> devices;
    // Set exactly when objects is empty.
    std::optional<EdeProblem> problem;
};

// A text from a file or a device with its control characters (C0, DEL and
// C1, U+0085 among them) as blanks, then trimmed: a name or description
// holding a line break or a tab would break the cells and files it goes into.
std::string edeBlankedText(std::string_view utf8);

// No device's EDE file comes near this size: a larger file is refused unread,
// so a wrong file chosen cannot take the program's memory.
inline constexpr std::size_t kMaxEdeFileSize = 32 * 1024 * 1024;

// The listed objects of the file in file order. A byte-order
// mark selects UTF-8 or UTF-16; without one a file of well-formed UTF-8 that
// is not plain ASCII is UTF-8, any other Windows-1252.
//
// Where the objects begin: two lines below the "#mandatory" marker line
// (the seventh line's, else the last one in the file), as EDE tools write
// it; in a file without one, on the line below the first title line. A
// title line is a line that, split at ';', at tabs or at ',', has fields
// naming the columns object-name, object-type and object-instance; a title
// is compared by its letters and digits alone, without regard to case, so
// "# Object-Name", "object name" and "OBJECT_NAME" are alike. The fields
// are separated by the character at which the line above the objects names
// the most standard columns (';' before tab before ',' when as many), or,
// where it names none, the one at which the marker line splits into the
// most "mandatory" and "optional" fields; ';' when neither decides.
EdeFileContents loadEdeFile(const std::filesystem::path& file);

// The same on the bytes of a whole file.
EdeFileContents readEdeBytes(std::string_view bytes);

} // namespace tessera
