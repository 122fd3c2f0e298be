#include "platform/linux/file_delete.h"

#include "platform/linux/descriptor.h"
#include "platform/linux/read_lease.h"
#include "platform/linux/stat_identity.h"
#include "platform/linux/system_error.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{

SystemError UnlinkSteps::heldOpen()
{
    return systemError(m_held ? 0 : EBADF);
}

SystemError UnlinkSteps::lookAtName(::FileIdentity& named)
{
    if (m_refuseWriters) {
        Descriptor file(
            open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (!file.isOpen())
            return systemError(errno);
        // The lease ends when the file is closed.
        if (takeReadLease(file.get()) == LeaseResult::OpenForWriting)
            return OwnError::OpenForWriting;
        // Closed before the unlink: unlinking an open file would make the
        // file system keep it as an orphan until the close, a second
        // journal entry per file.
    }
    struct stat info;
    if (lstat(m_path.c_str(), &info) != 0)
        return systemError(errno);
    named = identityOf(info);
    return {};
}

SystemError UnlinkSteps::removeNamed()
{
    return systemError(unlink(m_path.c_str()) == 0 ? 0 : errno);
}

int deleteIfUnchanged(const std::filesystem::path& path, const FileIdentity& copied)
{
    UnlinkSteps steps(path, true);
    return deleteNamedIfUnchanged(steps, copied).code();
}

} // namespace platform
