#include "core/base/command_line.h"

namespace tessera {

std::vector<std::string> splitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inQuotes = false;
    bool hasArgument = false;
    for (char c : commandLine) {
        if (c == '"') {
            inQuotes = !inQuotes;
            hasArgument = true; // "" is an empty argument
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (hasArgument) arguments.push_back(std::move(current));
            current.clear();
            hasArgument = false;
        } else {
            current += c;
            hasArgument = true;
        }
    }
    if (hasArgument) arguments.push_back(std::move(current));
    return arguments;
}

} // namespace tessera
