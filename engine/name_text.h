#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Between a path and the engine's texts (UTF-8). On Linux a name is bytes
// and the text is those very bytes, valid UTF-8 or not, so a name that is
// not UTF-8 travels through the engine's texts unchanged. On Windows a name
// is 16-bit units, not always valid UTF-16: an unpaired surrogate becomes
// the three bytes of its code and comes back the same.
std::string textOfPath(const std::filesystem::path& path);
std::filesystem::path pathOfText(std::string_view text);

// folder + separator + name ("/" on Linux, "\" on Windows), as the run
// names the files it copies, deletes and logs (no separator is dropped or
// added beside one already there).
std::filesystem::path joinedPath(const std::filesystem::path& folder,
                                 const std::filesystem::path& name);

// Appends the UTF-8 bytes of one character (a code point below 0x110000).
void appendUtf8(std::string& out, std::uint32_t code);
