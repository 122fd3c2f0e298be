#include "platform/linux/linux_copy_batch.h"

#include "platform/linux/file_copy.h"
#include "platform/linux/linux_held_source.h"
#include "platform/linux/stat_identity.h"
#include "platform/linux/system_error.h"

#include <cerrno>
#include <sys/stat.h>

LinuxCopyBatch::Folder& LinuxCopyBatch::folder(const std::filesystem::path& path)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_folders.find(path.native());
    if (found != m_folders.end())
        return *found->second;
    auto folder = std::make_unique<Folder>();
    // Texts that name one directory (a link to it, a trailing slash) share
    // its turns; a folder that cannot be looked at has turns of its own.
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
        std::shared_ptr<std::mutex>& turns =
            m_turns[{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)}];
        if (!turns)
            turns = std::make_shared<std::mutex>();
        folder->turns = turns;
    } else {
        folder->turns = std::make_shared<std::mutex>();
    }
    return *m_folders.emplace(path.native(), std::move(folder)).first->second;
}

void LinuxCopyBatch::willCopyInto(const std::filesystem::path& folder)
{
    this->folder(folder);
    const std::lock_guard lock(m_mutex);
    m_durability.watchFolder(folder);
}

CopyResult LinuxCopyBatch::copy(const HeldSource& source, const std::filesystem::path& sourcePath,
                                const std::filesystem::path& folder,
                                const std::filesystem::path& name, CopyProgress& progress)
{
    // The run's holds all come from LinuxCopyFileSystem.
    const platform::SourceHold& hold = static_cast<const LinuxHeldSource&>(source).hold();
    // Joined as bytes, as the names are: a folder's trailing slash stays.
    const std::filesystem::path target = folder.native() + '/' + name.native();
    Folder& into = this->folder(folder);
    CopyResult result;
    platform::CopyOutcome outcome;
    {
        const std::lock_guard turn(*into.turns);
        // A folder that does not tell letter case apart lets a second
        // source reach the first one's copy under another spelling: never
        // replaced. A link is not followed: a copy replaces the link.
        struct stat existing;
        const bool named = lstat(target.c_str(), &existing) == 0;
        const bool absent = !named && errno == ENOENT;
        result = m_written.copyUnlessWrittenFromOther(
            named ? ::FileIdentity(platform::identityOf(existing)) : ::FileIdentity(), sourcePath,
            [&] {
                platform::HeldCopyOptions options;
                options.names = &into.names;
                options.stepHook = m_stepHook;
                options.progress = &progress;
                options.routes = &m_routes;
                options.targetAbsent = absent;
                options.flushOnShares = true;
                outcome = platform::copyHeldSource(hold, target, options);
                CopyResult copied;
                copied.error = platform::systemError(outcome.ok ? 0 : outcome.error);
                if (!outcome.ok)
                    return copied;
                copied.source = outcome.source;
                platform::FileIdentity copy = outcome.source;
                copy.device = outcome.targetDevice;
                copy.inode = outcome.targetInode;
                copied.copy = copy;
                return copied;
            });
        if (!result.ok())
            return result;
        into.names.notePublished(folder, name);
    }
    bool ownFlush = false;
    {
        const std::lock_guard lock(m_mutex);
        ownFlush = !outcome.flushed && m_durability.flushesEachCopyOn(outcome.targetDevice);
    }
    // The flush's descriptor is opened now that the copy has its name,
    // outside every lock (on a share an open is a round trip).
    if (ownFlush || outcome.flushed) {
        platform::Descriptor fd = ownFlush
                                      ? platform::DurabilityBatch::openForFlush(target, outcome)
                                      : platform::Descriptor();
        const std::lock_guard lock(m_mutex);
        m_flushDescriptors[std::this_thread::get_id()] = {target, std::move(fd), outcome.flushed};
    }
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
    const std::lock_guard lock(m_mutex);
    platform::Descriptor fd;
    const auto opened = m_flushDescriptors.find(std::this_thread::get_id());
    if (opened != m_flushDescriptors.end() && opened->second.target.native() == target.native()) {
        fd = std::move(opened->second.fd);
        outcome.flushed = opened->second.flushed;
        m_flushDescriptors.erase(opened);
    }
    m_durability.noteCopy(target, folder, outcome, std::move(fd));
}

std::vector<SystemError> LinuxCopyBatch::flush()
{
    const std::lock_guard lock(m_mutex);
    // Entries that noteLanded() never took are dropped, so their copies are not part of this
    // flush.
    m_flushDescriptors.clear();
    std::vector<SystemError> errors;
    for (const int error : m_durability.flush())
        errors.push_back(platform::systemError(error));
    return errors;
}
