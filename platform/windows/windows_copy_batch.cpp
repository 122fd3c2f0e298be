#include "platform/windows/windows_copy_batch.h"

#include "engine/safe_copy.h"
#include "platform/windows/extended_path.h"
#include "platform/windows/held_copy.h"
#include "platform/windows/target_look.h"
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
    platform::FileState existing;
    const bool named =
        platform::lookAtTarget(platform::childPath(folderPath, name.native()), existing);
    return m_written.copyUnlessWrittenFromOther(
        named ? existing.identity() : FileIdentity(), sourcePath, [&] {
            platform::WindowsCopySteps steps(held, folderPath, name.native(), m_stepHook);
            return copySafely(held, steps, progress);
        });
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
    // One default SystemError for each noteLanded call: three landed copies give three entries.
    return std::vector<SystemError>(m_landed);
}
