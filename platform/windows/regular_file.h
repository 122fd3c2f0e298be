#pragma once

#include "platform/windows/file_state.h"
#include "platform/windows/unique_handle.h"

#include <windows.h>

#include <string>

namespace platform
{

// Opens the regular file at path (extended, see extended_path.h) with the
// access and sharing given, never following a link: a symbolic link or a
// junction fails as OwnError::SymbolicLink, a folder as NotRegularFile,
// anything that is not a file on a disk as Device. A reparse point that
// stands for the file's own data (a cloud placeholder, a deduplicated
// file) is opened through. 0 with the handle and the file's state, or the
// reason.
DWORD openRegularFile(const std::wstring& path, DWORD access, DWORD share, UniqueHandle& handle,
                      FileState& state);

} // namespace platform
