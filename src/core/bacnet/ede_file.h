#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// One object of a device's EDE file (BACnet Engineering Data Exchange), one
// member per field of a data line. Only the name, type, instance, description,
// commandable and the three choices are used further; the others are kept as
// read.
struct EdeObject {
    std::string keyname;
    std::int32_t deviceObjInstance = -1;
    std::string objectName;
    std::int32_t objectType = -1;
    // Read as a 64-bit number, so an instance beyond the 22 bits of BACnet
    // reaches the check as the file gives it.
    std::int64_t objectInstance = -1;
    std::string description;
    std::string presentValueDefault;
    std::string minPresentValue;
    std::string maxPresentValue;
    bool commandable = false;
    bool supportCov = false;
    std::string hiLimit;
    std::string lowLimit;
    std::string stateTextReference;
    std::string unitCode;
    std::string vendorSpecificAddress;
    // The user's choices in the import window; a listed object starts with
    // import and read set and write set when it is commandable and of a type
    // the write table takes.
    bool importObject = false;
    bool read = false;
    bool write = false;
};

// Why a file gave no object, for the import window to tell the user.
enum class EdeProblemKind {
    CannotOpen,     // reason holds the system's text
    TooFewLines,    // fewer than seven lines: no EDE header
    NoMarker,       // no "#mandatory" line marks where the objects begin
    CommaSeparated, // the lines hold no ';' but do hold ',': saved with the wrong separator
    NoListedObject, // none of the lines names an object of a type the converter serves
    // line: a field the import uses holds a character no configuration file
    // can keep (NUL, U+FFFE, U+FFFF); nothing is listed.
    UnkeepableCharacter,
};

struct EdeProblem {
    EdeProblemKind kind;
    std::string file;   // UTF-8; empty when bytes were read without a file
    std::string reason; // the system's text for CannotOpen, else empty
    // The lines hold ',' and no ';' besides whatever kind says: saving the
    // file again with ';' is part of the mend.
    bool commaSeparated = false;
    // For UnkeepableCharacter: the line, from 1.
    std::size_t line = 0;
};

struct EdeFileContents {
    std::vector<EdeObject> objects;
    // Set exactly when objects is empty.
    std::optional<EdeProblem> problem;
};

// The fifteen object types the converter reads and writes; objects of any
// other type are not listed.
bool isListedEdeObjectType(std::int32_t objectType);

// The listed types a write request takes (the write table's object types):
// an input, an accumulator or a life safety object is offered for reading only.
bool isWritableEdeObjectType(std::int32_t objectType);

// No device's EDE file comes near this size: a larger file is refused unread,
// so a wrong file chosen cannot take the program's memory.
inline constexpr std::size_t kMaxEdeFileSize = 32 * 1024 * 1024;

// The listed objects of the file in file order. A byte-order
// mark selects UTF-8 or UTF-16; without one a file of well-formed UTF-8 that
// is not plain ASCII is UTF-8, any other Windows-1252.
EdeFileContents loadEdeFile(const std::filesystem::path& file);

// The same on the bytes of a whole file.
EdeFileContents readEdeBytes(std::string_view bytes);

} // namespace tessera
