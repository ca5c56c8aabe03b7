#include "core/language/language_template.h"

#include "core/language/language_file.h"
#include "core/language/string_table.h"

namespace tessera {

std::string languageTemplate(const StringTable& table)
{
    std::string out = "\xEF\xBB\xBF";
    for (int entry = 0; entry < StringTable::kSize; ++entry) {
        out += "STR";
        out += std::to_string(entry);
        out += " = ";
        out += kPilcrow;
        out += table.text(entry);
        out += kPilcrow;
        out += "\r\n";
    }
    return out;
}

} // namespace tessera
