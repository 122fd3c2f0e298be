#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Between the system's texts (UTF-16, as every W function takes them) and
// the program's (UTF-8), in one place. A path is wide on Windows; the
// engine's texts of paths (engine/name_text.h) are its UTF-8, and so are
// the texts here. A lone surrogate in a name, which no UTF-8 can hold,
// becomes U+FFFD.
namespace platform
{

std::string utf8Of(std::wstring_view wide);
std::wstring wideOf(std::string_view utf8);

inline std::string utf8OfPath(const std::filesystem::path& path)
{
    return utf8Of(std::wstring_view(path.native()));
}
inline std::filesystem::path pathOfUtf8(std::string_view utf8)
{
    return std::filesystem::path(wideOf(utf8));
}

} // namespace platform
