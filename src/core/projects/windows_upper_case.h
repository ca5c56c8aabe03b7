#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tessera {

// A character and its simple upper-case mapping.
struct UpperCasePair {
    std::uint16_t character;
    std::uint16_t upper;
};

// Every character of the Basic Multilingual Plane with a simple upper-case
// mapping, in order (windows_upper_case_table.cpp, written by
// scripts/make-upcase-table from the Unicode Character Database).
std::span<const UpperCasePair> windowsUpperCaseTable();

// A character as Windows compares file names: its simple upper-case mapping
// ("ü" is "Ü", "ß" stays "ß"), nothing beyond U+FFFF mapped.
char32_t windowsUpperCase(char32_t character);

// Whether Windows takes two UTF-8 names for the same file name: equal
// character by character after windowsUpperCase ("SÜD" and "süd" are the
// same, "Straße" and "STRASSE" are not).
bool sameFileNameOnWindows(std::string_view a, std::string_view b);

} // namespace tessera
