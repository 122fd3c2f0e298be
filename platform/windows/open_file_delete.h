#pragma once

#include <windows.h>

namespace platform
{

// The access a handle needs for deleteOpenFile.
inline constexpr DWORD kDeleteAccess = DELETE | FILE_WRITE_ATTRIBUTES;

// Deletes the file behind handle (opened with kDeleteAccess), whatever name
// it has now: its name goes at once where the file system can (POSIX
// semantics), else when the last handle to it is closed. A read-only
// attribute does not keep it, as on Linux a file's mode does not keep a
// file from being moved. 0 or the error.
DWORD deleteOpenFile(HANDLE file);

} // namespace platform
