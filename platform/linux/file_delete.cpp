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
namespace
{

// 0 unless a program has the file behind fd open for writing: a lease can
// only be taken while no one has. The lease ends when fd is closed.
int checkNoWriter(int fd)
{
    return takeReadLease(fd) == LeaseResult::OpenForWriting ? kErrOpenForWriting : 0;
}

} // namespace

int deleteIfUnchanged(const std::filesystem::path& path, const FileIdentity& copied)
{
    Descriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.isOpen())
        return errno;
    int error = checkNoWriter(file.get());
    // Closed before the unlink: unlinking an open file would make the file
    // system keep it as an orphan until the close, a second journal entry
    // per file.
    file.reset();
    return error != 0 ? error : unlinkIfStillCopied(path, copied);
}

int unlinkIfStillCopied(const std::filesystem::path& path, const FileIdentity& copied)
{
    struct stat named;
    if (lstat(path.c_str(), &named) != 0)
        return errno;
    if (!(identityOf(named) == copied))
        return kErrChangedDuringCopy;
    return unlink(path.c_str()) == 0 ? 0 : errno;
}

} // namespace platform
