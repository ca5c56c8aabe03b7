#pragma once

#include <QString>

#include "core/language/string_table.h"
#include "core/language/text_entry.h"

namespace tessera {

// An entry's current text for a window.
inline QString uiText(const StringTable& strings, Text entry)
{
    return QString::fromStdString(strings.text(entry));
}

// A text of the core (UTF-8) for a window.
inline QString uiText(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace tessera
