/*
 * Starts a Python FUSE script as a child process and waits until the kernel's mount table shows
 * the folder. The constructor reports no error by itself: callers ask mounted() first, and
 * whyNot() gives the reason to skip a test. The destructor unmounts and then waits for the script
 * to end.
 */
#pragma once

// A folder that does not tell letter case apart and gives each spelling of
// a name its own inode number: tests/support/casefold_unstable_fuse.py
// mounted over a new folder for the lifetime of the object, as
// test_support::CaseFoldingMount mounts the folder with stable numbers.

#include "support/system_commands.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

class UnstableInodeMount
{
public:
    UnstableInodeMount(const QString& backing, const QString& mountPoint)
    {
        QDir().mkpath(backing);
        QDir().mkpath(mountPoint);
        // Resolved after the folder is made, since a path that does not exist has no canonical
        // form. The mount table lists resolved paths, so one with a link in it would not be found.
        m_mountPoint = QFileInfo(mountPoint).canonicalFilePath();
        if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
            m_whyNot = QStringLiteral("no /dev/fuse");
            return;
        }
        // The script's error messages then come out of readAll as part of the reason.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(PELORIX_SOURCE_DIR "/tests/support/casefold_unstable_fuse.py"), backing,
             m_mountPoint});
        const QDeadlineTimer deadline(20000);
        while (!isMountPoint()) {
            if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()) {
                m_process.waitForFinished(1000);
                m_whyNot = QStringLiteral("the FUSE folder could not be mounted: ") +
                           QString::fromLocal8Bit(m_process.readAll()).trimmed();
                return;
            }
            // Serves as the pause between two looks at the table, and ends early if the script
            // does.
            m_process.waitForFinished(50);
        }
        m_mounted = true;
    }
    ~UnstableInodeMount()
    {
        using test_support::runCommand;
        // Falls back to fusermount3 when umount fails, as it can for a user who is not root.
        if (m_mounted && runCommand(QStringLiteral("umount"), {m_mountPoint}) != 0)
            runCommand(QStringLiteral("fusermount3"), {QStringLiteral("-u"), m_mountPoint});
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(20000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    UnstableInodeMount(const UnstableInodeMount&) = delete;
    UnstableInodeMount& operator=(const UnstableInodeMount&) = delete;

    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }

private:
    bool isMountPoint() const
    {
        QFile table(QStringLiteral("/proc/self/mountinfo"));
        if (!table.open(QIODevice::ReadOnly))
            return false;
        // The spaces on both sides keep /tmp/view from matching /tmp/view2.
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
