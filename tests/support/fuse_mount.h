#pragma once

// A FUSE file system from one of the python scripts here, mounted over a
// new folder for the lifetime of the object. mounted() says whether it
// worked, and whyNot() why not (no /dev/fuse, no python3-fusepy, no
// permission to mount). Self-contained (Qt only), so that the benchmarks
// can use it too.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace test_support
{

class FuseMount
{
public:
    // Runs "python3 script options... backing mountPoint" and waits until
    // the mount shows up.
    FuseMount(const QString& script, const QStringList& options, const QString& backing,
              const QString& mountPoint)
    {
        QDir().mkpath(backing);
        QDir().mkpath(mountPoint);
        m_mountPoint = QFileInfo(mountPoint).canonicalFilePath();
        if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
            m_whyNot = QStringLiteral("no /dev/fuse");
            return;
        }
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        QStringList{script} << options << backing << m_mountPoint);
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
    ~FuseMount()
    {
        // A user who may not umount has fusermount of libfuse 2 or 3.
        if (m_mounted && QProcess::execute(QStringLiteral("umount"), {m_mountPoint}) != 0 &&
            QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), m_mountPoint}) !=
                0)
            QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), m_mountPoint});
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(20000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    FuseMount(const FuseMount&) = delete;
    FuseMount& operator=(const FuseMount&) = delete;

    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_mountPoint; }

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
