#include "platform/linux/instance_lock.h"
#include "platform/linux/make_folders.h"
#include "platform/linux/path_codec.h"
#include "platform/linux/system_error.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{

const QString kLockName = QStringLiteral("pelorix.lock");

// As many links as the kernel follows in one path name (MAXSYMLINKS).
constexpr int kMaxLinks = 40;

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : QByteArray("/");
}

// The folder with every link and "." or ".." resolved; empty when it does
// not exist.
QByteArray realFolder(const QByteArray& folder)
{
    char* resolved = realpath(folder.constData(), nullptr);
    if (resolved == nullptr)
        return {};
    QByteArray real(resolved);
    std::free(resolved);
    return real;
}

bool isFolder(const QByteArray& path)
{
    struct stat info;
    return stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// What the link at path names, read as the kernel reads it: a relative
// target from the real folder that holds the link. Empty when the link
// cannot be read.
QByteArray linkTarget(const QByteArray& path)
{
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = readlink(path.constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size())
        return {};
    target.truncate(length);
    if (target.startsWith('/'))
        return target;
    const QByteArray folder = realFolder(folderOf(path));
    if (folder.isEmpty())
        return {};
    return (folder == "/" ? folder : folder + '/') + target;
}

// The folder of the file that settingsFile finally names through its
// links; empty when it is no link, or when the lock cannot follow it (see
// instanceLockPathFor).
QByteArray linkedSettingsFolder(const QString& settingsFile)
{
    QByteArray path = encodePath(settingsFile);
    int links = 0;
    for (struct stat info; lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode); ++links) {
        if (links == kMaxLinks)
            return {};
        path = linkTarget(path);
        if (path.isEmpty())
            return {};
    }
    if (links == 0)
        return {};
    // The file, or for a link to nothing the name it points to: its
    // folder, when there is one, is where the settings are.
    const QByteArray folder = realFolder(folderOf(path));
    return !folder.isEmpty() && isFolder(folder) ? folder : QByteArray();
}

} // namespace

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
    const QByteArray linked = linkedSettingsFolder(settingsFile);
    if (!linked.isEmpty())
        return decodePath(linked == "/" ? QByteArray() : linked) + QLatin1Char('/') + kLockName;
    const qsizetype slash = settingsFile.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash > 0 ? settingsFile.left(slash) : QStringLiteral("/");
    makeFolders(pathFromText(folder)); // a failure shows when the lock is opened
    return folder + QLatin1Char('/') + kLockName;
}

} // namespace platform
