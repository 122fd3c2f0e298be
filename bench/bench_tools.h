#pragma once

// What the benchmarks share: timing a piece of work, running the shell's
// side of a comparison, making fixture files, and taking turns.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bench
{

inline double seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

inline void runShell(const QString& script)
{
    QProcess process;
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    process.waitForFinished(-1);
    process.readAllStandardOutput(); // ls output is read, as a caller of ls would
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        std::fprintf(stderr, "warning: '%s' failed\n", qPrintable(script));
}

// A path in single quotes, for the shell; fixture paths hold no quote.
inline QString quoted(const QString& path)
{
    return QLatin1Char('\'') + path + QLatin1Char('\'');
}

// count files of size bytes in folder (made if missing), named by pattern
// with the file's number in digits places; exits when one cannot be made.
inline void makeFiles(const QString& folder, int count, qint64 size, const QString& pattern,
                      int digits)
{
    QDir().mkpath(folder);
    QByteArray block(qMin<qint64>(size, 1 << 20), Qt::Uninitialized);
    for (qsizetype i = 0; i < block.size(); ++i)
        block[i] = char((i * 131 + 7) & 0xff);
    for (int i = 0; i < count; ++i) {
        QFile file(folder + QLatin1Char('/') + pattern.arg(i, digits, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
        for (qint64 left = size; left > 0; left -= block.size())
            file.write(block.constData(), qMin<qint64>(left, block.size()));
    }
}

// The sources come back from a pristine copy into src between runs, and
// the destination folders outs are emptied, outside the timing; then
// everything is flushed, so that neither side pays for the other's writes.
inline void refill(const QString& pristine, const QString& src, const QStringList& outs)
{
    QString script = QStringLiteral("cp -- %1/* %2/").arg(quoted(pristine), quoted(src));
    for (const QString& out : outs)
        script += QStringLiteral(" && rm -f -- %1/*").arg(quoted(out));
    runShell(script + QStringLiteral(" && sync"));
}

// The shell's side of a move from src into outs: cp and sync into every
// folder at once, then rm of the sources (one folder: cp, sync, rm).
inline QString parallelCopyScript(const QString& src, const QStringList& outs)
{
    if (outs.size() == 1)
        return QStringLiteral("cd %1 && cp -- *.dxf %2/ && sync && rm -- *.dxf")
            .arg(quoted(src), quoted(outs.front()));
    QString script = QStringLiteral("cd %1 || exit 1; ").arg(quoted(src));
    for (const QString& out : outs)
        script += QStringLiteral("(cp -- *.dxf %1/ && sync) & ").arg(quoted(out));
    return script + QStringLiteral("wait && rm -- *.dxf");
}

// Runs each side repeat times, the sides taking turns at going first so
// that neither always meets the other's leftovers (journal, caches).
inline void alternate(int repeat, const std::function<void()>& first,
                      const std::function<void()>& second)
{
    for (int i = 0; i < repeat; ++i) {
        if (i % 2 == 0) {
            first();
            second();
        } else {
            second();
            first();
        }
    }
}

} // namespace bench
