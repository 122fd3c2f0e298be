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

InstanceLock::Result InstanceLock::acquire(const QString& lockFile)
{
    release();
    m_error = 0;
    const QByteArray path = encodePath(lockFile);
    // No symbolic links: the lock must not be redirected to another file.
    // O_NONBLOCK: a named pipe of that name must not hang the start.
    Descriptor file(::open(
        path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600));
    if (!file.isOpen()) {
        m_error = errno == ELOOP ? kErrSymbolicLink : errno;
        return Result::Unavailable;
    }
    struct stat info;
    if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        m_error = kErrNotRegularFile;
        return Result::Unavailable;
    }
    int locked;
    do
        locked = flock(file.get(), LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        if (errno == EWOULDBLOCK)
            return Result::HeldElsewhere;
        m_error = errno;
        return Result::Unavailable;
    }
    m_file = std::move(file);
    return Result::Acquired;
}

void InstanceLock::release()
{
    m_file.reset(); // closing drops the lock
}

QString instanceLockPathFor(const QString& settingsFile)
{
    const qsizetype slash = settingsFile.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash > 0 ? settingsFile.left(slash) : QStringLiteral("/");
    makeFolders(folder); // a failure shows when the lock is opened
    return folder + QLatin1Char('/') + kLockName;
}

} // namespace platform
