#include "platform/linux/source_hold.h"

#include "platform/linux/file_delete.h"
#include "platform/linux/file_kind.h"
#include "platform/linux/stat_identity.h"
#include "platform/linux/system_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

int SourceHold::open(const std::filesystem::path& path, const CopyStepHook* stepHook)
{
    release();
    m_path = path;
    struct stat named;
    if (lstat(m_path.c_str(), &named) != 0)
        return errno;
    if (const int error = fileKindError(named.st_mode))
        return error;
    if (stepHook && *stepHook)
        (*stepHook)(CopyStep::SourceLookedUp, {m_path.native(), {}});
    // O_NONBLOCK: a file swapped for a named pipe after the test above must
    // not hang the open; O_NOFOLLOW: nor may it become a followed link.
    Descriptor in(
        ::open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!in.isOpen())
        return errno == ELOOP ? kErrSymbolicLink : errno;
    struct stat opened;
    if (fstat(in.get(), &opened) != 0)
        return errno;
    if (const int error = fileKindError(opened.st_mode))
        return error;
    if (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        return kErrReplacedBeforeCopy;
    m_lease = takeReadLease(in.get());
    m_identity = identityOf(opened);
    m_mode = opened.st_mode;
    m_accessed = opened.st_atim;
    m_modified = opened.st_mtim;
    m_fd = std::move(in);
    return 0;
}

WriterGuard SourceHold::guard() const
{
    switch (m_lease) {
    case LeaseResult::Held:
        return WriterGuard::Held;
    case LeaseResult::OpenForWriting:
        return WriterGuard::WriterAtWork;
    case LeaseResult::Unavailable:
        break;
    }
    return WriterGuard::Unavailable;
}

std::uint64_t SourceHold::size() const
{
    return isOpen() && m_identity.size > 0 ? std::uint64_t(m_identity.size) : 0;
}

bool SourceHold::leaseBroken() const
{
    return leaseHeld() && m_fd.isOpen() && readLeaseBroken(m_fd.get());
}

void SourceHold::release()
{
    m_fd.reset();
    m_lease = LeaseResult::Unavailable;
}

int SourceHold::deleteIfUnchanged(const FileIdentity& copied)
{
    if (!m_fd.isOpen())
        return EBADF;
    // The copies were made from this very descriptor, so what they saw is
    // what was opened: the name must still denote it, unchanged.
    const int error = m_lease == LeaseResult::OpenForWriting || leaseBroken()
                          ? kErrOpenForWriting
                          : unlinkIfStillCopied(m_path, copied);
    // The lease goes with the descriptor, after the name. A writer whose
    // open broke the lease in the instant between the check above and the
    // unlink would write into the removed file: that is a writer reopening
    // a file that had been closed and quiet for the whole quiet interval,
    // which no check can tell from a finished file.
    release();
    return error;
}

} // namespace platform
