#include "platform/windows/windows_held_source.h"

#include "platform/windows/extended_path.h"
#include "platform/windows/open_file_delete.h"
#include "platform/windows/regular_file.h"
#include "platform/windows/windows_error.h"

namespace
{

// Other readers, renames and deletes, but no writers.
constexpr DWORD kHeldSharing = FILE_SHARE_READ | FILE_SHARE_DELETE;

} // namespace

DWORD WindowsHeldSource::open(const std::filesystem::path& path)
{
    m_path = platform::extendedPath(path);
    DWORD error = platform::openRegularFile(m_path, GENERIC_READ | platform::kDeleteAccess,
                                            kHeldSharing, m_file, m_state);
    m_canDelete = error == 0;
    // No right to delete it, or a reader that does not share deletes: it can
    // still be copied (and its delete fails later, as on Linux).
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)
        error = platform::openRegularFile(m_path, GENERIC_READ, kHeldSharing, m_file, m_state);
    if (error == ERROR_SHARING_VIOLATION) {
        m_guard = WriterGuard::WriterAtWork;
        return 0;
    }
    if (error != 0)
        return error;
    m_guard = WriterGuard::Held;
    m_identity = m_state.identity();
    return 0;
}

SystemError WindowsHeldSource::deleteIfUnchanged(const FileIdentity& copied)
{
    if (!m_file.isOpen())
        return m_guard == WriterGuard::WriterAtWork ? SystemError(OwnError::OpenForWriting)
                                                    : platform::windowsError(ERROR_INVALID_HANDLE);
    DWORD error = 0;
    platform::FileState now;
    // The name must still denote the file held: another program may have
    // renamed it, and put another file under its name.
    platform::UniqueHandle named;
    platform::FileState namedState;
    if ((error = platform::readFileState(m_file.get(), now)) == 0 && !(now.identity() == copied))
        error = DWORD(OwnError::ChangedDuringCopy);
    if (error == 0) {
        error = platform::openRegularFile(m_path, m_canDelete ? 0 : platform::kDeleteAccess,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          named, namedState);
        if (error == 0 && !namedState.sameFile(m_state))
            error = DWORD(OwnError::ChangedDuringCopy);
    }
    // Deleted through a handle of that very file, so that no other file can
    // take its name in between.
    if (error == 0)
        error = platform::deleteOpenFile(m_canDelete ? m_file.get() : named.get());
    named.reset();
    m_file.reset();
    return platform::windowsError(error);
}
