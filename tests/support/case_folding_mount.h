#pragma once

// A folder that does not tell letter case apart, as a vfat disk or a CIFS
// share: tests/support/casefold_fuse.py mounted over a new folder for the
// lifetime of the object. mounted() says whether it worked, and whyNot()
// why not (no /dev/fuse, no python3-fusepy, no permission to mount).

#include "support/system_commands.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace test_support
{

class CaseFoldingMount
{
public:
    // Stable: one file has the backing file's inode number under every
    // spelling; Unstable: each spelling gets a number of its own.
    enum class Inodes { Stable, Unstable };

    CaseFoldingMount(const QString& backing, const QString& mountPoint,
                     Inodes inodes = Inodes::Stable)
    {
        QDir().mkpath(backing);
        QDir().mkpath(mountPoint);
        m_mountPoint = QFileInfo(mountPoint).canonicalFilePath();
        if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
            m_whyNot = QStringLiteral("no /dev/fuse");
            return;
        }
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments{QStringLiteral(PELORIX_SOURCE_DIR "/tests/support/casefold_fuse.py")};
        if (inodes == Inodes::Unstable)
            arguments.append(QStringLiteral("--unstable-inodes"));
        m_process.start(QStringLiteral("/usr/bin/python3"), arguments << backing << m_mountPoint);
        const QDeadlineTimer deadline(20000);
        while (!isMountPoint()) {
            if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()) {
                m_process.waitForFinished(1000);
                m_whyNot = QStringLiteral("the FUSE folder could not be mounted: ") +
                           QString::fromLocal8Bit(m_process.readAll()).trimmed();
                return;
            }
            m_process.waitForFinished(50);
        }
        m_mounted = true;
    }
    ~CaseFoldingMount()
    {
        if (m_mounted && runCommand(QStringLiteral("umount"), {m_mountPoint}) != 0)
            runCommand(QStringLiteral("fusermount3"), {QStringLiteral("-u"), m_mountPoint});
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(20000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    CaseFoldingMount(const CaseFoldingMount&) = delete;
    CaseFoldingMount& operator=(const CaseFoldingMount&) = delete;

    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }

private:
    bool isMountPoint() const
    {
        QFile table(QStringLiteral("/proc/self/mountinfo"));
        if (!table.open(QIODevice::ReadOnly))
            return false;
        const QByteArray field = ' ' + QFile::encodeName(m_mountPoint) + ' ';
        for (const QByteArray& line : table.readAll().split('\n')) {
            if (line.contains(field) && line.contains(" - fuse"))
                return true;
        }
        return false;
    }

    QString m_mountPoint;
    QProcess m_process;
    bool m_mounted = false;
    QString m_whyNot;
};

} // namespace test_support
