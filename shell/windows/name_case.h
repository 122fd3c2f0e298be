#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Windows file systems tell names apart without regard to letter case:
// one name, however it is spelled, has one key here.
namespace win32
{

// The name in upper case, as the file system folds it (ordinal, not by language).
std::wstring nameKey(std::wstring_view name);
// Whether a and b name the same folder, spelled alike but for letter case
// and separators.
bool sameFolderName(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace win32
