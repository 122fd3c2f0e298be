#include "platform/windows/stale_temporaries.h"

#include "platform/windows/extended_path.h"
#include "platform/windows/file_times.h"
#include "platform/windows/open_file_delete.h"
#include "platform/windows/regular_file.h"
#include "platform/windows/temporary_names.h"
#include "platform/windows/unique_handle.h"

#include <windows.h>

#include <algorithm>
#include <optional>

namespace platform
{
namespace
{

// When anything last happened to the file: made, written, or changed
// otherwise (a copy sets its file's last write time back to the source's
// near its end, which changes the change time).
bool lastTouched(HANDLE file, std::int64_t* ticks)
{
    FILE_BASIC_INFO basic;
    if (!GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic))
        return false;
    *ticks = std::max(
        {basic.CreationTime.QuadPart, basic.LastWriteTime.QuadPart, basic.ChangeTime.QuadPart});
    return true;
}

} // namespace

int removeStaleTemporaries(const std::wstring& folder,
                           const std::function<std::int64_t()>& cutoffMs)
{
    WIN32_FIND_DATAW found;
    const UniqueFind search(FindFirstFileExW(childPath(folder, L".pelorix-*").c_str(),
                                             FindExInfoBasic, &found, FindExSearchNameMatch,
                                             nullptr, 0));
    if (!search.isOpen())
        return 0;
    std::optional<std::int64_t> cutoffTicks;
    int removed = 0;
    do {
        constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        if ((found.dwFileAttributes & kNotAFile) != 0 || !isCopyTemporaryName(found.cFileName))
            continue;
        // Opened beside a copy that may still be writing it, which shares
        // deletes; deleted through this very handle.
        UniqueHandle file;
        FileState state;
        if (openRegularFile(childPath(folder, found.cFileName), kDeleteAccess,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, file,
                            state) != 0)
            continue;
        std::int64_t touched = 0;
        if (!lastTouched(file.get(), &touched))
            continue;
        if (!cutoffTicks)
            cutoffTicks = cutoffMs() * 10000 + kUnixEpochTicks;
        if (touched > *cutoffTicks)
            continue;
        if (deleteOpenFile(file.get()) == 0)
            ++removed;
    } while (FindNextFileW(search.get(), &found));
    return removed;
}

} // namespace platform
