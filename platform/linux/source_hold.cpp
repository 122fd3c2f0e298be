/*
 * Opens a source file in steps that must agree before the file is kept: the status of the name,
 * the open, the status of what was opened, then the lease. The descriptor moves into the object
 * last, so after a failed step the hold counts as not open. The lease answer is stored once and
 * read by the other methods; only leaseBroken() asks again.
 */
#include "platform/linux/source_hold.h"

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
    // Gives up an earlier file and its lease first, so a failure below cannot leave the old file
    // open under the new path.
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
    // The same kind of file is not enough: a different device or inode means that the name passed
    // to another file between lstat and open.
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
    // The identity outlives release(), hence the test for an open file; a negative size would turn
    // into a huge unsigned number.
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

} // namespace platform
