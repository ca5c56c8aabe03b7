#pragma once

#include <string>

namespace tessera {

inline constexpr int kLargeEdeObjects = 10000;

// A large device's export: the usual header, UTF-8 with its mark, CR LF, every
// field of the sixteen filled as export tools fill them.
inline std::string largeEdeFile(int objects = kLargeEdeObjects)
{
    std::string text = "\xEF\xBB\xBF# Proposal_Engineering-Data-Exchange - B.I.G.-EU\r\n"
                       "PROJECT_NAME;Campus\r\nVERSION_OF_REFERENCEFILE;1\r\n"
                       "TIMESTAMP_OF_LAST_CHANGE;2024-05-02\r\nAUTHOR_OF_LAST_CHANGE;Export\r\n"
                       "VERSION_OF_LAYOUT;2.2\r\n"
                       "#mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;optional;optional;"
                       "optional;optional;optional;optional;optional;optional;optional\r\n"
                       "# keyname;device obj.-instance;object-name;object-type;object-instance;description;"
                       "present-value-default;min-present-value;max-present-value;settable;supports COV;hi-limit;"
                       "low-limit;state-text-reference;unit-code;vendor-specific-address\r\n";
    const int types[] = {0, 1, 2, 3, 4, 5, 13, 14, 19, 45};
    for (int i = 0; i < objects; ++i) {
        const std::string n = std::to_string(i);
        const std::string type = std::to_string(types[i % 10]);
        text += "OBJ-" + n + ";4194302;Geb\xC3\xA4ude A Raum " + n + ";" + type + ";" + n +
                ";Temperatur R\xC3\xBC"
                "cklauf Heizkreis " +
                n +
                " (\xC2\xB0"
                "C);21.5;0;100;N;Y;90;10;;62;DB" +
                n + ".DBD4;\r\n";
    }
    return text;
}

} // namespace tessera
