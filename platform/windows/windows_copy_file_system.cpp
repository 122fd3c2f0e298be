#include "platform/windows/windows_copy_file_system.h"

#include "engine/delete_if_unchanged.h"

#include "engine/folder_names.h"
#include "platform/windows/extended_path.h"
#include "platform/windows/open_file_delete.h"
#include "platform/windows/regular_file.h"
#include "platform/windows/stale_temporaries.h"
#include "platform/windows/unique_handle.h"
#include "platform/windows/windows_copy_batch.h"
#include "platform/windows/windows_error.h"
#include "platform/windows/windows_held_source.h"

#include <windows.h>

#include <cwchar>

namespace
{

// True for "." and ".." alone; a name such as ".a" or "..." is an ordinary entry. The tests stop
// at the terminator, so a short name is not read past its end.
bool isDotEntry(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// Why a folder could not be searched: a name that is no folder is not
// "nothing there".
DWORD searchError(const std::wstring& folder, DWORD error)
{
    // Only the two "not found" codes are ambiguous, so others pass through unchanged. For those
    // two the folder's attributes decide: no attributes keeps the code, a folder gives 0 (empty),
    // and anything else gives ERROR_DIRECTORY.
    if (error != ERROR_PATH_NOT_FOUND && error != ERROR_FILE_NOT_FOUND)
        return error;
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return error;
    // A root folder holds no "." entry: a search in an empty one finds
    // nothing at all.
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ERROR_DIRECTORY;
}

} // namespace

SystemError WindowsCopyFileSystem::readNames(const std::filesystem::path& folder,
                                             FolderNames& names)
{
    // Cleared first, so that a failed search leaves no names of an earlier folder behind.
    names.clear();
    const std::wstring path = platform::extendedPath(folder);
    WIN32_FIND_DATAW found;
    // The basic level leaves out the 8.3 short names, which are not used here, and the large fetch
    // asks for more entries per query.
    const platform::UniqueFind search(
        FindFirstFileExW(platform::childPath(path, L"*").c_str(), FindExInfoBasic, &found,
                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!search.isOpen())
        return platform::windowsError(searchError(path, GetLastError()));
    // The successful open has already filled in the first entry, so it is handled before
    // FindNextFileW is called.
    do {
        if (!isDotEntry(found.cFileName))
            names.add(FolderNames::Name(found.cFileName, std::wcslen(found.cFileName)));
    } while (FindNextFileW(search.get(), &found));
    // Read at once, before another call can change it. FindNextFileW returns false both at the end
    // and on failure, and only this code tells them apart.
    const DWORD error = GetLastError();
    if (error == ERROR_NO_MORE_FILES)
        return {};
    // A listing cut short by an error is dropped whole, so the caller does not take part of a
    // folder for all of it.
    names.clear();
    return platform::windowsError(error);
}

bool WindowsCopyFileSystem::entryExists(const std::filesystem::path& path)
{
    // A link is looked at itself, not followed.
    return !path.empty() &&
           GetFileAttributesW(platform::extendedPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::unique_ptr<HeldSource> WindowsCopyFileSystem::openSource(const std::filesystem::path& path,
                                                              SystemError& error)
{
    auto held = std::make_unique<WindowsHeldSource>();
    error = platform::windowsError(held->open(path));
    if (error.failed())
        return nullptr;
    return held;
}

namespace
{

// The steps of a delete by name: the file opened without sharing writes (a
// program that has it open for writing keeps it out, and none can start
// writing until it is gone), and deleted through that handle.
class NamedDeleteSteps final : public SourceDeleteSteps
{
public:
    explicit NamedDeleteSteps(std::wstring path) : m_path(std::move(path)) {}
    SystemError heldOpen() override { return platform::windowsError(ERROR_INVALID_HANDLE); }
    SystemError lookAtName(FileIdentity& named) override
    {
        platform::FileState state;
        const DWORD error = platform::openRegularFile(
            m_path, platform::kDeleteAccess, FILE_SHARE_READ | FILE_SHARE_DELETE, m_file, state);
        if (error == ERROR_SHARING_VIOLATION)
            return OwnError::OpenForWriting;
        if (error != 0)
            return platform::windowsError(error);
        named = state.identity();
        return {};
    }
    SystemError removeNamed() override
    {
        return platform::windowsError(platform::deleteOpenFile(m_file.get()));
    }

private:
    std::wstring m_path;
    platform::UniqueHandle m_file;
};

} // namespace

SystemError WindowsCopyFileSystem::deleteIfUnchanged(const std::filesystem::path& path,
                                                     const FileIdentity& copied)
{
    NamedDeleteSteps steps(platform::extendedPath(path));
    return deleteNamedIfUnchanged(steps, copied);
}

void WindowsCopyFileSystem::removeStaleTemporaries(const std::filesystem::path& folder,
                                                   const std::function<std::int64_t()>& cutoffMs)
{
    platform::removeStaleTemporaries(platform::extendedPath(folder), cutoffMs);
}

std::unique_ptr<CopyBatch> WindowsCopyFileSystem::beginCopies()
{
    // The batch keeps a pointer to this object's hook, so this object must outlive the batch. A
    // hook set later is seen by batches already begun.
    return std::make_unique<WindowsCopyBatch>(&m_stepHook);
}
