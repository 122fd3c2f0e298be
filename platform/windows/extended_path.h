#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform
{

// A path in the form every W function takes without the MAX_PATH limit of
// 260 characters: "\\?\C:\folder\name" for a drive,
// "\\?\UNC\server\share\folder\name" for a share. In that form the system takes each name as it
// is, so the path is made whole here: "/" becomes "\" (the engine joins
// names with "/"), empty and "." parts go, ".." takes the part before it
// away (never the drive, server or share). A name keeps trailing dots and
// blanks, which the system's own normalizing would drop. A relative path is
// made absolute first; a path in that form already, or a device path
// ("\\.\"), stays as it is.
std::wstring extendedPath(std::wstring_view path);
inline std::wstring extendedPath(const std::wstring& path)
{
    return extendedPath(std::wstring_view(path));
}
inline std::wstring extendedPath(const std::filesystem::path& path)
{
    return extendedPath(std::wstring_view(path.native()));
}

// folder\name, for a folder in the extended form (a root keeps its "\").
std::wstring childPath(const std::wstring& folder, std::wstring_view name);

// The folder part of an extended path ("\\?\C:\a\b" gives "\\?\C:\a"; a
// root stays a root).
std::wstring folderOf(std::wstring_view extended);

} // namespace platform
