#include "platform/windows/windows_copy_batch.h"

#include "platform/windows/extended_path.h"
#include "platform/windows/held_copy.h"
#include "platform/windows/target_look.h"
#include "platform/windows/windows_error.h"
#include "platform/windows/windows_held_source.h"

void WindowsCopyBatch::willCopyInto(const std::filesystem::path&)
{
    // Nothing to prepare: no folder needs a flush of its own.
}

CopyResult WindowsCopyBatch::copy(const HeldSource& source, const std::filesystem::path& sourcePath,
                                  const std::filesystem::path& folder,
                                  const std::filesystem::path& name, CopyProgress& progress)
{
    // The run's holds all come from WindowsCopyFileSystem.
    const auto& held = static_cast<const WindowsHeldSource&>(source);
    const std::wstring folderPath = platform::extendedPath(folder);
    CopyResult result;
    platform::FileState existing;
    if (platform::lookAtTarget(platform::childPath(folderPath, name.native()), existing)) {
        const std::lock_guard lock(m_lock);
        if (m_written.writtenFromOtherSource(existing.identity(), sourcePath)) {
            result.error = OwnError::TargetWrittenThisRun;
            return result;
        }
    }
    platform::FileState written;
    const DWORD error =
        platform::copyHeldFile(held, folderPath, name.native(), progress, m_stepHook, written);
    result.error = platform::windowsError(error);
    if (error != 0)
        return result;
    {
        const std::lock_guard lock(m_lock);
        m_written.note(written.identity(), sourcePath);
    }
    result.source = held.identity();
    result.copy = platform::identityWithFileOf(held.state(), written);
    return result;
}

void WindowsCopyBatch::noteLanded(const std::filesystem::path&, const std::filesystem::path&,
                                  const CopyResult&)
{
    const std::lock_guard lock(m_lock);
    ++m_landed;
}

std::vector<SystemError> WindowsCopyBatch::flush()
{
    // Every copy that landed was flushed, and written through into its
    // folder, before copy() answered.
    const std::lock_guard lock(m_lock);
    return std::vector<SystemError>(m_landed);
}
