/*
 * Opens a path without following links and judges what was opened by its handle, not by the path,
 * so that the file checked is the file the caller gets. Only a reparse point that is no link leads
 * to a second open, whose result must be the same file and pass the same checks.
 */
#include "platform/windows/regular_file.h"

#include "engine/system_error.h"

namespace platform
{
namespace
{

// Backup semantics: a folder opens too, so that it is told apart from a
// file that may not be opened.
constexpr DWORD kNoFollow = FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS;

// Reading attributes is added to every access, since readFileState needs it even when the caller
// asks only to delete.
HANDLE openAt(const std::wstring& path, DWORD access, DWORD share, DWORD flags)
{
    return CreateFileW(path.c_str(), access | FILE_READ_ATTRIBUTES, share, nullptr, OPEN_EXISTING,
                       flags, nullptr);
}

DWORD kindError(HANDLE file, const FileState& state)
{
    if (GetFileType(file) != FILE_TYPE_DISK)
        return DWORD(OwnError::Device);
    if (state.attributes & FILE_ATTRIBUTE_DIRECTORY)
        return DWORD(OwnError::NotRegularFile);
    return 0;
}

} // namespace

DWORD openRegularFile(const std::wstring& path, DWORD access, DWORD share, UniqueHandle& handle,
                      FileState& state)
{
    UniqueHandle file(openAt(path, access, share, kNoFollow));
    if (!file.isOpen())
        return GetLastError();
    if (const DWORD error = readFileState(file.get(), state))
        return error;
    if (const DWORD error = kindError(file.get(), state))
        return error;
    if (state.attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        FILE_ATTRIBUTE_TAG_INFO tag{};
        if (!GetFileInformationByHandleEx(file.get(), FileAttributeTagInfo, &tag, sizeof tag))
            return GetLastError();
        if (IsReparseTagNameSurrogate(tag.ReparseTag))
            return DWORD(OwnError::SymbolicLink);
        // The data behind the placeholder, of the very file looked at.
        UniqueHandle through(openAt(path, access, share, FILE_FLAG_BACKUP_SEMANTICS));
        if (!through.isOpen())
            return GetLastError();
        FileState opened;
        if (const DWORD error = readFileState(through.get(), opened))
            return error;
        // The path was resolved a second time, and another file may have taken the name in
        // between.
        if (!opened.sameFile(state))
            return DWORD(OwnError::ReplacedBeforeCopy);
        if (const DWORD error = kindError(through.get(), opened))
            return error;
        file = std::move(through);
        state = opened;
    }
    // handle is set only on success; state may already be filled when an error is returned.
    handle = std::move(file);
    return 0;
}

} // namespace platform
