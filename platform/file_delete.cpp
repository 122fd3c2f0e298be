#include "platform/file_delete.h"

#include "platform/read_lease.h"
#include "platform/stat_identity.h"
#include "platform/system_error.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{
namespace
{

// 0 when the file behind fd is the copied one, unchanged, and no program
// has it open for writing; else the reason.
int checkOpened(int fd, const FileIdentity& copied)
{
    // A lease can only be taken while no one has the file open for writing:
    // a program that began writing after the copy keeps its file.
    const LeaseResult lease = takeReadLease(fd);
    if (lease == LeaseResult::OpenForWriting)
        return kErrOpenForWriting;
    if (lease == LeaseResult::Held)
        releaseReadLease(fd);
    struct stat opened;
    if (fstat(fd, &opened) != 0)
        return errno;
    return identityOf(opened) == copied ? 0 : kErrChangedDuringCopy;
}

} // namespace

bool deleteIfUnchanged(const QString& path, const FileIdentity& copied)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd =
        open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        setLastError(errno);
        return false;
    }
    int error = checkOpened(fd, copied);
    // Closed before the unlink: unlinking an open file would make the file
    // system keep it as an orphan until the close, a second journal entry
    // per file.
    close(fd);
    // The name is checked once more right before it goes.
    struct stat named;
    if (error == 0 && lstat(name.constData(), &named) != 0)
        error = errno;
    else if (error == 0 && !(identityOf(named) == copied))
        error = kErrChangedDuringCopy;
    if (error == 0 && unlink(name.constData()) != 0)
        error = errno;
    setLastError(error);
    return error == 0;
}

} // namespace platform
