/*
 * Fills a FileState from one query on an open handle, so its values all come from the same look at
 * the file.
 */
#include "platform/windows/file_state.h"

#include "platform/windows/file_times.h"

namespace platform
{

DWORD readFileState(HANDLE file, FileState& state)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info))
        return GetLastError();
    // Nothing is stored before the query succeeds, so a failure leaves state as it was.
    state.volume = info.dwVolumeSerialNumber;
    state.index = std::uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
    state.size = std::int64_t(std::uint64_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow);
    state.lastWrite = ticksOf(info.ftLastWriteTime);
    state.lastAccess = ticksOf(info.ftLastAccessTime);
    state.attributes = info.dwFileAttributes;
    return 0;
}

} // namespace platform
