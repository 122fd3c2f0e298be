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

bool deleteIfUnchanged(const QString& path, const FileIdentity& copied)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd =
        open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        setLastError(errno);
        return false;
    }
    int error = 0;
    // A lease taken here fails while a writer has the file open: a program
    // that began writing after the copy keeps its file.
    const LeaseResult lease = takeReadLease(fd);
    struct stat opened;
    struct stat named;
    if (lease == LeaseResult::OpenForWriting)
        error = kErrOpenForWriting;
    else if (fstat(fd, &opened) != 0 || lstat(name.constData(), &named) != 0)
        error = errno;
    else if (!(identityOf(opened) == copied) || named.st_dev != opened.st_dev ||
             named.st_ino != opened.st_ino)
        error = kErrChangedDuringCopy;
    else if (unlink(name.constData()) != 0)
        error = errno;
    if (lease == LeaseResult::Held)
        releaseReadLease(fd);
    close(fd);
    setLastError(error);
    return error == 0;
}

} // namespace platform
