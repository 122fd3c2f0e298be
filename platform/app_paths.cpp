/*
 * Chooses where the error log goes: beside the program if that folder can be written to, otherwise
 * in a state folder of the user. The test opens real files instead of reading permission bits, and
 * the path is worked out afresh on each call.
 */
#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{

bool folderIsWritable(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // The log itself, when it is there: can it be opened for writing?
    const QByteArray log = QFile::encodeName(folder + QStringLiteral("/LogError.ini"));
    // Without O_CREAT, so the test leaves no empty log behind. A symbolic link fails with ELOOP,
    // not ENOENT, and so rules the folder out below.
    const int existing = open(log.constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (existing >= 0) {
        close(existing);
        return true;
    }
    if (errno != ENOENT)
        return false;
    // Otherwise: can a new file be made beside it?
    const QByteArray probe =
        QFile::encodeName(folder + QStringLiteral("/.pelorix-probe-") +
                          QString::number(QRandomGenerator::global()->generate64(), 36));
    const int fd =
        open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.constData());
    return true;
}

QString userStateFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // Also true for an unset or empty variable, as an empty path is not absolute.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/RZ");
}

QString errorLogPathFor(const QString& programFolder)
{
    const QString folder = folderIsWritable(programFolder) ? programFolder : userStateFolder();
    return folder + QStringLiteral("/LogError.ini");
}

QString errorLogPath()
{
    return errorLogPathFor(QCoreApplication::applicationDirPath());
}

} // namespace platform
