#include "platform/windows/target_look.h"

#include "engine/system_error.h"
#include "platform/windows/unique_handle.h"

namespace platform
{

bool lookAtTarget(const std::wstring& target, FileState& state)
{
    // Attributes only: no sharing mode of another program's keeps it out.
    const UniqueHandle entry(
        CreateFileW(target.c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return entry.isOpen() && readFileState(entry.get(), state) == 0;
}

DWORD checkStoredSpelling(const std::wstring& target, std::wstring_view name)
{
    // A name without wildcards finds the one entry it denotes, as stored.
    WIN32_FIND_DATAW found;
    const UniqueFind search(FindFirstFileExW(target.c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0));
    if (!search.isOpen())
        return GetLastError();
    return std::wstring_view(found.cFileName) == name ? 0 : DWORD(OwnError::NameDiffersInCase);
}

} // namespace platform
