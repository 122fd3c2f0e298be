#pragma once

#include <filesystem>
#include <string_view>

// Letters compared without regard to case, as the program compares file
// names with their extensions' patterns, folders with folders, and
// extensions with extensions: Unicode's simple case folding, one character
// to one (so "ß" is not "ss"), over every script that has letter case.
// Units that are no valid text (see name_characters.h) fold to themselves.

// The character's simple case folding.
char32_t foldedCharacter(char32_t c);

// Whether two texts (UTF-8) are the same, letters compared without regard
// to case.
bool sameTextIgnoringCase(std::string_view a, std::string_view b);
// Whether two paths are the same, letters compared without regard to case.
bool samePathIgnoringCase(const std::filesystem::path& a, const std::filesystem::path& b);
