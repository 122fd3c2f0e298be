#include "platform/windows/open_file_delete.h"

namespace platform
{
namespace
{

// Windows 10 1607's class of SetFileInformationByHandle, which MinGW-w64
// declares only for a later _WIN32_WINNT than the one the build names.
constexpr auto kDispositionInfoEx = FILE_INFO_BY_HANDLE_CLASS(21);

} // namespace

DWORD deleteOpenFile(HANDLE file)
{
    FILE_DISPOSITION_INFO_EX now{FILE_DISPOSITION_FLAG_DELETE |
                                 FILE_DISPOSITION_FLAG_POSIX_SEMANTICS |
                                 FILE_DISPOSITION_FLAG_IGNORE_READONLY_ATTRIBUTE};
    if (SetFileInformationByHandle(file, kDispositionInfoEx, &now, sizeof now))
        return 0;
    // Before Windows 10 1809, on file systems without POSIX semantics (FAT,
    // some shares), and under Wine: the classic way, which a read-only file
    // refuses until its attribute is taken away.
    FILE_DISPOSITION_INFO onClose{TRUE};
    if (SetFileInformationByHandle(file, FileDispositionInfo, &onClose, sizeof onClose))
        return 0;
    const DWORD error = GetLastError();
    FILE_BASIC_INFO basic;
    if (error != ERROR_ACCESS_DENIED ||
        !GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) ||
        (basic.FileAttributes & FILE_ATTRIBUTE_READONLY) == 0)
        return error;
    FILE_BASIC_INFO writable{};
    const DWORD others = basic.FileAttributes & ~DWORD(FILE_ATTRIBUTE_READONLY);
    writable.FileAttributes = others != 0 ? others : FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(file, FileBasicInfo, &writable, sizeof writable))
        return error;
    if (SetFileInformationByHandle(file, FileDispositionInfo, &onClose, sizeof onClose))
        return 0;
    const DWORD again = GetLastError();
    FILE_BASIC_INFO restored{};
    restored.FileAttributes = basic.FileAttributes;
    SetFileInformationByHandle(file, FileBasicInfo, &restored, sizeof restored);
    return again;
}

} // namespace platform
