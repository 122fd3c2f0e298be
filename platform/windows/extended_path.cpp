/*
 * Turns paths into the extended form by working on the text, asking the system only when a path is
 * not absolute. extendedPath settles slashes first, then picks a branch by how the path starts:
 * already extended or device, drive, share, or anything else. The drive and share branches copy
 * their root unchanged and hand only the remainder to partsOf, so no ".." can climb out of the
 * root. Anything else goes through fullPath and, once absolute, round again.
 */
#include "platform/windows/extended_path.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace platform
{
namespace
{

constexpr std::wstring_view kExtended = L"\\\\?\\";
constexpr std::wstring_view kDevice = L"\\\\.\\";
constexpr std::wstring_view kExtendedUnc = L"\\\\?\\UNC\\";

bool isDriveLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool isDriveAbsolute(std::wstring_view path)
{
    return path.size() >= 3 && isDriveLetter(path[0]) && path[1] == L':' && path[2] == L'\\';
}

// More than two characters are asked for, so "\\" alone, with no server after it, does not count
// as a share.
bool isUnc(std::wstring_view path)
{
    return path.size() > 2 && path[0] == L'\\' && path[1] == L'\\';
}

// Splits at "\" and settles the dots in one pass: "a\\.\b\..\c" gives a and c. A ".." with nothing
// before it is dropped. The views point into the caller's text, which must outlive them.
std::vector<std::wstring_view> partsOf(std::wstring_view rest)
{
    std::vector<std::wstring_view> parts;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(L'\\'), rest.size());
        const std::wstring_view part = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (part.empty() || part == L".")
            continue;
        if (part == L"..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    return parts;
}

// root ends in "\"; the parts follow it, one "\" between two.
std::wstring rootWithParts(std::wstring root, std::wstring_view rest)
{
    bool first = true;
    for (const std::wstring_view part : partsOf(rest)) {
        if (!first)
            root += L'\\';
        root += part;
        first = false;
    }
    return root;
}

std::wstring fullPath(const std::wstring& path)
{
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    // A call with too small a buffer answers the size needed with the closing null, a successful
    // one the length without it. So length < size means the path fitted; a zero, the call's
    // failure, also passes that test and gives an empty string.
    for (int attempt = 0; attempt < 4 && size > 0; ++attempt) {
        std::wstring full(size, L'\0');
        const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
        if (length < size) {
            full.resize(length);
            return full;
        }
        size = length; // the current folder changed in between
    }
    return {};
}

} // namespace

std::wstring extendedPath(std::wstring_view path)
{
    std::wstring whole(path);
    std::replace(whole.begin(), whole.end(), L'/', L'\\');
    if (whole.empty() || whole.starts_with(kExtended) || whole.starts_with(kDevice))
        return whole;
    // The program keeps a drive's root as the bare drive ("C:"): it names
    // that root, never the drive's current folder.
    if (whole.size() == 2 && isDriveLetter(whole[0]) && whole[1] == L':')
        whole += L'\\';
    if (isDriveAbsolute(whole)) {
        std::wstring root(kExtended);
        root += whole.substr(0, 3); // "C:\"
        return rootWithParts(root, std::wstring_view(whole).substr(3));
    }
    if (isUnc(whole)) {
        // The server and the share are the root.
        std::wstring_view rest = std::wstring_view(whole).substr(2);
        std::wstring root(kExtendedUnc);
        // Server and share are taken before any dots are settled: "\\srv\data\..\x" becomes
        // "\\?\UNC\srv\data\x".
        for (int part = 0; part < 2 && !rest.empty(); ++part) {
            const std::size_t end = std::min(rest.find(L'\\'), rest.size());
            root += rest.substr(0, end);
            root += L'\\';
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        return rootWithParts(root, rest);
    }
    // Relative, or relative to a drive's current folder or root.
    const std::wstring full = fullPath(whole);
    // The second call ends at once or in a branch above, as its path is absolute. A device name
    // that the system expands to "\\.\" passes isUnc and comes back unchanged.
    if (isDriveAbsolute(full) || isUnc(full))
        return extendedPath(std::wstring_view(full));
    // No absolute form was found: the caller gets its path with only the slashes changed.
    return whole;
}

std::wstring childPath(const std::wstring& folder, std::wstring_view name)
{
    std::wstring path = folder;
    if (!path.empty() && path.back() != L'\\')
        path += L'\\';
    path += name;
    return path;
}

std::wstring folderOf(std::wstring_view extended)
{
    const std::size_t slash = extended.find_last_of(L'\\');
    if (slash == std::wstring_view::npos)
        return std::wstring(extended);
    std::wstring folder(extended.substr(0, slash));
    // "\\?\C:" names the drive, not its root folder.
    if (folder.size() == kExtended.size() + 2 && folder.starts_with(kExtended) &&
        folder.back() == L':')
        folder += L'\\';
    return folder;
}

} // namespace platform
