#include "platform/linux/app_paths.h"
#include "platform/linux/descriptor.h"
#include "platform/linux/path_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

bool folderIsWritable(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // The log itself, when it is there: can it be opened for writing?
    const QByteArray log = encodePath(folder + QStringLiteral("/LogError.ini"));
    // As a regular file only: O_NONBLOCK so that a named pipe of that name
    // (which would wait for a reader for ever) or a device cannot hang the
    // probe; anything but a regular file counts as not writable.
    const Descriptor existing(open(log.constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW |
                                                        O_NONBLOCK | O_NOCTTY));
    if (existing.isOpen()) {
        struct stat info;
        return fstat(existing.get(), &info) == 0 && S_ISREG(info.st_mode);
    }
    if (errno != ENOENT)
        return false;
    // Otherwise: can a new file be made beside it?
    const QByteArray probe =
        encodePath(folder + QStringLiteral("/.pelorix-probe-") +
                   QString::number(QRandomGenerator::global()->generate64(), 36));
    if (!Descriptor(
             open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600))
             .isOpen())
        return false;
    unlink(probe.constData());
    return true;
}

QString userStateFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/RZ");
}

QString errorLogPathFor(const QString& programFolder)
{
    const QString folder = folderIsWritable(programFolder) ? programFolder : userStateFolder();
    return folder + QStringLiteral("/LogError.ini");
}

namespace
{

// The folder of the running executable, read as bytes, so that a folder
// whose name is not UTF-8 is named exactly.
QString programFolder()
{
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = readlink("/proc/self/exe", target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size())
        return QCoreApplication::applicationDirPath();
    target.truncate(length);
    const qsizetype slash = target.lastIndexOf('/');
    return slash > 0 ? decodePath(target.first(slash)) : QStringLiteral("/");
}

} // namespace

QString errorLogPath()
{
    return errorLogPathFor(programFolder());
}

} // namespace platform
