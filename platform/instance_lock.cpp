#include "platform/instance_lock.h"
#include "platform/make_folders.h"
#include "platform/path_codec.h"
#include "platform/system_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{
const QString kLockName = QStringLiteral("pelorix.lock");
}

InstanceLock::~InstanceLock()
{
    release();
}

InstanceLock::Result InstanceLock::acquire(const QString& lockFile)
{
    release();
    const QByteArray path = encodePath(lockFile);
    // No symbolic links: the lock must not be redirected to another file.
    // O_NONBLOCK: a named pipe of that name must not hang the start.
    const int fd = ::open(path.constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        setLastError(errno == ELOOP ? kErrSymbolicLink : errno);
        return Result::Unavailable;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        setLastError(kErrNotRegularFile);
        ::close(fd);
        return Result::Unavailable;
    }
    int locked;
    do
        locked = flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Result::HeldElsewhere;
        setLastError(error);
        return Result::Unavailable;
    }
    m_fd = fd;
    return Result::Acquired;
}

void InstanceLock::release()
{
    if (m_fd >= 0) {
        ::close(m_fd); // closing drops the lock
        m_fd = -1;
    }
}

QString InstanceLockPathFor(const QString& settingsFile)
{
    const qsizetype slash = settingsFile.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash > 0 ? settingsFile.left(slash) : QStringLiteral("/");
    makeFolders(folder); // a failure shows when the lock is opened
    return folder + QLatin1Char('/') + kLockName;
}

} // namespace platform
