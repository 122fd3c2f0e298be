#include "platform/windows/windows_held_source.h"

#include "engine/delete_if_unchanged.h"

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

// The steps of the held source's delete: its name opened, sharing
// everything, and the file deleted through a handle of that very file, so
// that no other file can take its name in between.
class WindowsHeldSource::DeleteSteps final : public SourceDeleteSteps
{
public:
    explicit DeleteSteps(WindowsHeldSource& source) : m_source(source) {}
    SystemError heldOpen() override
    {
        return platform::windowsError(m_source.m_file.isOpen() ? 0 : ERROR_INVALID_HANDLE);
    }
    SystemError lookAtName(FileIdentity& named) override
    {
        platform::FileState state;
        const DWORD error = platform::openRegularFile(
            m_source.m_path, m_source.m_canDelete ? 0 : platform::kDeleteAccess,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, m_named, state);
        if (error != 0)
            return platform::windowsError(error);
        named = state.identity();
        return {};
    }
    SystemError removeNamed() override
    {
        return platform::windowsError(
            platform::deleteOpenFile(m_source.m_canDelete ? m_source.m_file.get() : m_named.get()));
    }

private:
    WindowsHeldSource& m_source;
    platform::UniqueHandle m_named;
};

SystemError WindowsHeldSource::deleteIfUnchanged(const FileIdentity& copied)
{
    SystemError error;
    {
        DeleteSteps steps(*this);
        error = deleteHeldIfUnchanged(*this, steps, copied);
    }
    m_file.reset();
    return error;
}
