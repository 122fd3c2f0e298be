#pragma once

// A plain FUSE view of a folder, standing in for a share:
// tests/support/passthrough_fuse.py mounted over a new folder for the
// lifetime of the object, optionally logging the size of every write it
// receives and delaying every request. Self-contained (Qt only), so that
// the benchmarks can use it too.

#include "fuse_mount.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

namespace test_support
{

class PassthroughMount : public FuseMount
{
public:
    struct Options {
        QString writeLog = {};   // where each write's size is logged; none when empty
        double delayMs = 0;      // added to every request
        QString holdWrites = {}; // every write waits while this file exists
        int sizeExtra = 0;       // added to each regular file's reported size
    };

    PassthroughMount(const QString& script, const QString& backing, const QString& mountPoint,
                     const Options& options)
        : FuseMount(script, scriptOptions(options), backing, mountPoint),
          m_writeLog(options.writeLog)
    {
    }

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
    static QStringList scriptOptions(const Options& options)
    {
        QStringList arguments;
        if (!options.writeLog.isEmpty())
            arguments << QStringLiteral("--log") << options.writeLog;
        if (options.delayMs > 0)
            arguments << QStringLiteral("--delay-ms") << QString::number(options.delayMs);
        if (!options.holdWrites.isEmpty())
            arguments << QStringLiteral("--hold-writes") << options.holdWrites;
        if (options.sizeExtra != 0)
            arguments << QStringLiteral("--size-extra") << QString::number(options.sizeExtra);
        return arguments;
    }

    QString m_writeLog;
};

} // namespace test_support
