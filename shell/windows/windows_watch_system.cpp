/*
 * Opens a folder's change events, lists its files and looks at single files or folders through
 * Win32 calls. openEvents hands an opened source to a NotifiedFolder on the event loop, while list
 * and lookAt read the disk directly and build their entries through the same helper. Failures are
 * kept apart from absence where the result type allows it, so that an unreadable folder is not
 * taken for an empty one.
 */
#include "shell/windows/windows_watch_system.h"

#include "platform/windows/extended_path.h"
#include "shell/windows/file_times.h"
#include "shell/windows/folder_change_source.h"
#include "shell/windows/name_case.h"
#include "shell/windows/notified_folder.h"

#include <windows.h>

namespace
{

bool isDotEntry(const wchar_t* name)
{
    return (name[0] == L'.' && name[1] == L'\0') ||
           (name[0] == L'.' && name[1] == L'.' && name[2] == L'\0');
}

ListingEntry entryOf(const wchar_t* name, std::uint64_t size, const FILETIME& written,
                     const FILETIME& created, DWORD attributes)
{
    return {name, size, win32::wallTimeOf(written), win32::wallTimeOf(created),
            std::uint32_t(attributes)};
}

} // namespace

WatchSystem::Opening WindowsWatchSystem::openEvents(const std::filesystem::path& folder,
                                                    std::unique_ptr<FolderEvents>& events)
{
    // Emptied first, so the caller holds no earlier events when the result is Missing or Refused.
    events.reset();
    std::unique_ptr<FolderChangeSource> source;
    switch (FolderChangeSource::open(folder, source)) {
    case FolderChangeSource::Opening::Missing:
        return Opening::Missing;
    case FolderChangeSource::Opening::Refused:
        return Opening::Refused;
    case FolderChangeSource::Opening::Opened:
        break;
    }
    events = std::make_unique<NotifiedFolder>(m_loop, folder, std::move(source));
    return Opening::Opened;
}

std::optional<FolderListing> WindowsWatchSystem::list(const std::filesystem::path& folder)
{
    FolderListing listing;
    listing.folderIdentity = FolderChangeSource::identityOf(folder);
    // Zero stands for a folder that could not be identified, and then nothing is listed.
    if (listing.folderIdentity == 0)
        return std::nullopt;
    WIN32_FIND_DATAW data;
    const std::wstring pattern = platform::extendedPath(folder) + L"\\*";
    // The basic level leaves out the short 8.3 names, and the large fetch asks for bigger batches
    // per query.
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                     nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        // A folder without a single entry (a drive's empty root).
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return listing;
        return std::nullopt;
    }
    do {
        if (isDotEntry(data.cFileName) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue; // subfolders are not watched
        // The high half is widened before the shift, as shifting a 32-bit value by 32 is
        // undefined; high 1 and low 0 give 4294967296 bytes.
        ListingEntry entry =
            entryOf(data.cFileName, (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                    data.ftLastWriteTime, data.ftCreationTime, data.dwFileAttributes);
        // The move is only a cast until emplace builds the element, so the key is still made from
        // an intact name.
        listing.entries.emplace(win32::nameKey(entry.name), std::move(entry));
    } while (FindNextFileW(search, &data));
    // Read before FindClose, which may overwrite the last error.
    const DWORD error = GetLastError();
    FindClose(search);
    // The loop also ends when a read fails midway; such a partial listing is dropped rather than
    // returned as the whole folder.
    if (error != ERROR_NO_MORE_FILES)
        return std::nullopt;
    return listing;
}

WatchSystem::Look WindowsWatchSystem::lookAt(const std::filesystem::path& file, ListingEntry& entry)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(platform::extendedPath(file).c_str(), GetFileExInfoStandard, &data)) {
        // Only these two errors prove absence; others, such as denied access, give Unknown. In
        // both cases entry stays untouched.
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Look::Gone
                                                                              : Look::Unknown;
    }
    // The name is taken from the path asked for, so its letter case is the caller's and may differ
    // from the one list reads from the disk.
    entry = entryOf(file.filename().c_str(),
                    (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                    data.ftLastWriteTime, data.ftCreationTime, data.dwFileAttributes);
    return Look::Present;
}

bool WindowsWatchSystem::folderExists(const std::filesystem::path& folder)
{
    const DWORD attributes = GetFileAttributesW(platform::extendedPath(folder).c_str());
    // The failure value has all bits set, the directory bit too, so it must be ruled out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

EntryName WindowsWatchSystem::nameKey(const EntryName& name) const
{
    // The same folding makes the keys in list, so a name in any letter case can be looked up
    // there.
    return win32::nameKey(name);
}

bool WindowsWatchSystem::sameFolder(const std::filesystem::path& a,
                                    const std::filesystem::path& b) const
{
    return win32::sameFolderName(a, b);
}
