/*
 * Answers questions about folders by asking Windows afresh at each call, keeping nothing in
 * between.
 */
#include "window/win32/system_folder_checks.h"

#include "platform/windows/extended_path.h"
#include "platform/windows/windows_error.h"

#include <shlobj.h>

std::optional<std::string>
SystemFolderChecks::folderRefusal(const std::filesystem::path& path) const
{
    if (path.empty())
        return platform::windowsMessage(ERROR_PATH_NOT_FOUND);
    // The error code must be read straight after a failed query, since a further system call could
    // overwrite it.
    const DWORD attributes = GetFileAttributesW(platform::extendedPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return platform::windowsMessage(GetLastError());
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return platform::windowsMessage(ERROR_DIRECTORY);
    return std::nullopt;
}

std::filesystem::path SystemFolderChecks::homeFolder() const
{
    PWSTR profile = nullptr;
    std::filesystem::path home;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &profile)))
        home = profile;
    // The shell's buffer is the caller's to free even after failure, and null is accepted.
    CoTaskMemFree(profile);
    return home;
}
