/*
 * Takes a snapshot of a folder's direct entries and compares two such snapshots. of() enumerates
 * the folder into a map keyed by nameKey(), and changedSince() looks each side's keys up in the
 * other, so both listings must use the same key.
 */
#include "shell/windows/folder_listing.h"

#include "platform/windows/extended_path.h"
#include "shell/windows/name_case.h"

#include <windows.h>

namespace
{

std::uint64_t numberOf(const FILETIME& time)
{
    return (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Matches exactly "." and ".."; names such as ".git" or "..." are real entries and stay in.
bool isDotEntry(const wchar_t* name)
{
    return (name[0] == L'.' && name[1] == L'\0') ||
           (name[0] == L'.' && name[1] == L'.' && name[2] == L'\0');
}

} // namespace

std::optional<FolderListing> FolderListing::of(const std::filesystem::path& folder)
{
    FolderListing listing;
    WIN32_FIND_DATAW data;
    const std::wstring pattern = platform::extendedPath(folder) + L"\\*";
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                     nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        // A folder without a single entry (a drive's empty root).
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return listing;
        return std::nullopt;
    }
    do {
        if (isDotEntry(data.cFileName))
            continue;
        Entry entry{data.cFileName, (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                    numberOf(data.ftLastWriteTime), numberOf(data.ftCreationTime),
                    data.dwFileAttributes};
        // std::move is only a cast here: the entry is moved from inside emplace, after nameKey()
        // has read its name.
        listing.m_entries.emplace(win32::nameKey(entry.name), std::move(entry));
    } while (FindNextFileW(search, &data));
    // Read before FindClose, which could replace the last error.
    const DWORD error = GetLastError();
    FindClose(search);
    // An enumeration cut short is dropped whole; otherwise the entries not reached would look
    // deleted in the next comparison.
    if (error != ERROR_NO_MORE_FILES)
        return std::nullopt;
    return listing;
}

std::vector<std::wstring> FolderListing::changedSince(const FolderListing& before) const
{
    std::vector<std::wstring> names;
    for (const auto& [key, entry] : m_entries) {
        const auto old = before.m_entries.find(key);
        // Entry's comparison includes the spelling, so "a.txt" renamed to "A.txt" keeps its key
        // but is still reported, under its new name.
        if (old == before.m_entries.end() || !(old->second == entry))
            names.push_back(entry.name);
    }
    for (const auto& [key, entry] : before.m_entries) {
        if (!m_entries.contains(key))
            names.push_back(entry.name);
    }
    return names;
}
