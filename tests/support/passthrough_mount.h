#pragma once

// A plain FUSE view of a folder, standing in for a share:
// tests/support/passthrough_fuse.py mounted over a new folder for the
// lifetime of the object, optionally logging the size of every write it
// receives and delaying every request. mounted() says whether it worked,
// and whyNot() why not (no /dev/fuse, no python3-fusepy, no permission).
// Self-contained (Qt only), so that the benchmarks can use it too.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <vector>

namespace test_support
{

class PassthroughMount
{
public:
    struct Options {
        QString writeLog;   // where each write's size is logged; none when empty
        double delayMs = 0; // added to every request
    };

    PassthroughMount(const QString& script, const QString& backing, const QString& mountPoint,
                     const Options& options)
        : m_writeLog(options.writeLog)
    {
        QDir().mkpath(backing);
        QDir().mkpath(mountPoint);
        m_mountPoint = QFileInfo(mountPoint).canonicalFilePath();
        if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
            m_whyNot = QStringLiteral("no /dev/fuse");
            return;
        }
        QStringList arguments{script};
        if (!options.writeLog.isEmpty())
            arguments << QStringLiteral("--log") << options.writeLog;
        if (options.delayMs > 0)
            arguments << QStringLiteral("--delay-ms") << QString::number(options.delayMs);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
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
    ~PassthroughMount()
    {
        if (m_mounted && QProcess::execute(QStringLiteral("umount"), {m_mountPoint}) != 0)
            QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), m_mountPoint});
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(20000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    PassthroughMount(const PassthroughMount&) = delete;
    PassthroughMount& operator=(const PassthroughMount&) = delete;

    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_mountPoint; }

    // The sizes of the writes received so far, in order.
    std::vector<qint64> writeSizes() const
    {
        std::vector<qint64> sizes;
        QFile log(m_writeLog);
        if (!log.open(QIODevice::ReadOnly))
            return sizes;
        for (const QByteArray& line : log.readAll().split('\n')) {
            if (line.startsWith("write "))
                sizes.push_back(line.mid(6).toLongLong());
        }
        return sizes;
    }
    qint64 bytesWritten() const
    {
        qint64 total = 0;
        for (const qint64 size : writeSizes())
            total += size;
        return total;
    }
    void clearWriteLog() const { QFile(m_writeLog).resize(0); }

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
    QString m_writeLog;
    QProcess m_process;
    bool m_mounted = false;
    QString m_whyNot;
};

} // namespace test_support
