#pragma once

namespace tessera {

// A string-table entry, by its number. Declared here without its names, so
// that a header which only passes entries around does not make every file
// that includes it compile again when an entry is added; a file that names
// entries (Text::SelectBacnetType) includes core/language/text_entries.h.
enum class Text : int;

// The entry offset places after first, for runs of entries such as the steps
// 1 to 6 or the octets 1 to 4: textAt(Text::Step1, 2) is Step 3.
constexpr Text textAt(Text first, int offset)
{
    return static_cast<Text>(static_cast<int>(first) + offset);
}

} // namespace tessera
