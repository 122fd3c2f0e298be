#include "platform/linux/linux_copy_batch.h"

#include "platform/linux/file_copy.h"
#include "platform/linux/linux_held_source.h"
#include "platform/linux/path_codec.h"
#include "platform/linux/system_error.h"

void LinuxCopyBatch::willCopyInto(const std::filesystem::path& folder)
{
    m_durability.watchFolder(platform::textFromPath(folder));
}

CopyResult LinuxCopyBatch::copy(const HeldSource& source, const std::filesystem::path& sourcePath,
                                const std::filesystem::path& folder,
                                const std::filesystem::path& name)
{
    // The run's holds all come from LinuxCopyFileSystem.
    const platform::SourceHold& hold = static_cast<const LinuxHeldSource&>(source).hold();
    const QString folderText = platform::textFromPath(folder);
    const QString nameText = platform::textFromPath(name);
    const QString sourceText = platform::textFromPath(sourcePath);
    const QString target = folderText + QLatin1Char('/') + nameText;
    CopyResult result;
    // A folder that does not tell letter case apart lets a second source
    // reach the first one's copy under another spelling: never replaced.
    if (m_written.writtenFromOtherSource(target, sourceText)) {
        result.error = OwnError::TargetWrittenThisRun;
        return result;
    }
    const platform::CopyOutcome outcome = platform::copyHeldSource(
        hold, target, platform::TemporaryKind::Unnamed, &m_names, m_stepHook);
    result.error = platform::systemError(outcome.ok ? 0 : outcome.error);
    if (!outcome.ok)
        return result;
    m_written.note(outcome.targetDevice, outcome.targetInode, sourceText);
    m_names.notePublished(folderText, nameText);
    result.source = outcome.source;
    platform::FileIdentity copy = outcome.source;
    copy.device = outcome.targetDevice;
    copy.inode = outcome.targetInode;
    result.copy = copy;
    return result;
}

void LinuxCopyBatch::noteLanded(const std::filesystem::path& target,
                                const std::filesystem::path& folder, const CopyResult& copy)
{
    platform::CopyOutcome outcome;
    outcome.ok = true;
    outcome.source = platform::FileIdentity::of(copy.source);
    const platform::FileIdentity written = platform::FileIdentity::of(copy.copy);
    outcome.targetDevice = written.device;
    outcome.targetInode = written.inode;
    m_durability.noteCopy(platform::textFromPath(target), platform::textFromPath(folder), outcome);
}

std::vector<SystemError> LinuxCopyBatch::flush()
{
    std::vector<SystemError> errors;
    for (const int error : m_durability.flush())
        errors.push_back(platform::systemError(error));
    return errors;
}
