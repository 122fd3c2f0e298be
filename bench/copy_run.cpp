// Times copy runs (runCopy) against the same work done by cp, sync and
// rm (or ls -f) in the same process run, on fixtures made in a temporary
// folder.
//
//   bench_copy_run [--scale F] [--repeat N] [--dir FOLDER] [--only abcd]
//
// --scale multiplies every size and count (default 1: the full cases),
// --repeat runs each measurement N times and keeps the best (default 4),
// --dir is where the temporary fixtures go (default the system's temp
// folder; it needs about 2.2 GB free at scale 1).
#include "engine/copy_engine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace
{

double seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

void runShell(const QString& script)
{
    QProcess process;
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    process.waitForFinished(-1);
    process.readAllStandardOutput(); // ls output is read, as a caller of ls would
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        std::fprintf(stderr, "warning: '%s' failed\n", qPrintable(script));
}

QString quoted(const QString& path)
{
    return QLatin1Char('\'') + path + QLatin1Char('\'');
}

void makeFiles(const QString& folder, int count, qint64 size, const QString& pattern)
{
    QDir().mkpath(folder);
    QByteArray block(qMin<qint64>(size, 1 << 20), Qt::Uninitialized);
    for (qsizetype i = 0; i < block.size(); ++i)
        block[i] = char((i * 131 + 7) & 0xff);
    for (int i = 0; i < count; ++i) {
        QFile file(folder + QLatin1Char('/') + pattern.arg(i, 6, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
        for (qint64 left = size; left > 0; left -= block.size())
            file.write(block.constData(), qMin<qint64>(left, block.size()));
    }
}

// Moves every file of from back into to (same file system: renames only).
void moveBack(const QString& from, const QString& to)
{
    const QStringList names = QDir(from).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        QFile::rename(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

void settle()
{
    runShell(QStringLiteral("sync"));
}

struct Result {
    const char* name;
    double engine;
    double reference;
    double goal;
    const char* reference_name;
};

void print(const Result& r)
{
    if (r.reference > 0)
        std::printf("%-44s  engine %9.3f ms   %-12s %9.3f ms   ratio %5.2f  (goal <= %.2f)\n",
                    r.name, r.engine * 1e3, r.reference_name, r.reference * 1e3,
                    r.engine / r.reference, r.goal);
    else
        std::printf("%-44s  engine %9.3f ms   (goal <= %.0f ms)\n", r.name, r.engine * 1e3, r.goal);
    std::fflush(stdout);
}

// Cases (a) and (b): count files of size bytes, one destination; the
// reference is cp, sync and rm on the same files.
Result copyCase(const char* name, const QString& base, int count, qint64 size, int repeat,
                double goal)
{
    const QString src = base + QStringLiteral("/src");
    const QString out = base + QStringLiteral("/out");
    makeFiles(src, count, size, QStringLiteral("file%1.dxf"));
    QDir().mkpath(out);
    CopyEngine engine;
    engine.setSourceFolder(src);
    engine.addDestination(out, QStringLiteral("dxf"));
    engine.setErrorLogPath(base + QStringLiteral("/LogError.ini"));
    double best = 1e9;
    double bestReference = 1e9;
    const QString script = QStringLiteral("cd %1 && cp -- *.dxf %2/ && sync && rm -- *.dxf")
                               .arg(quoted(src), quoted(out));
    auto runEngine = [&] {
        settle();
        best = std::min(best, seconds([&] {
                            if (engine.runCopy() != 0)
                                std::fprintf(stderr, "warning: the run recorded failures\n");
                        }));
        moveBack(out, src);
    };
    auto runReference = [&] {
        settle();
        bestReference = std::min(bestReference, seconds([&] { runShell(script); }));
        moveBack(out, src);
    };
    // Each goes first in turn, so neither always meets the other's
    // leftovers (journal, caches).
    for (int i = 0; i < repeat; ++i) {
        if (i % 2 == 0) {
            runEngine();
            runReference();
        } else {
            runReference();
            runEngine();
        }
    }
    QDir(base).removeRecursively();
    return {name, best, bestReference, goal, "cp+sync+rm"};
}

// Case (c): a big folder that mostly matches nothing, many destinations;
// the reference is one ls -f of the folder.
Result listingCase(const QString& base, int nonMatching, int repeat)
{
    const QString src = base + QStringLiteral("/src");
    makeFiles(src, nonMatching, 0, QStringLiteral("other%1.dat"));
    CopyEngine engine;
    engine.setSourceFolder(src);
    engine.setErrorLogPath(base + QStringLiteral("/LogError.ini"));
    for (int d = 0; d < 20; ++d) {
        const QString out = base + QStringLiteral("/out%1").arg(d);
        QDir().mkpath(out);
        engine.addDestination(out, QStringLiteral("e%1").arg(d));
    }
    double best = 1e9;
    double bestReference = 1e9;
    for (int i = 0; i < repeat; ++i) {
        // Ten files that match, bound to every second destination.
        for (int m = 0; m < 10; ++m) {
            QFile file(src + QStringLiteral("/match%1.e%2").arg(m).arg(m * 2));
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray(4096, 'm'));
        }
        settle();
        best = std::min(best, seconds([&] { engine.runCopy(); }));
        bestReference = std::min(
            bestReference, seconds([&] { runShell(QStringLiteral("ls -f ") + quoted(src)); }));
    }
    QDir(base).removeRecursively();
    return {"(c) 100,000 + 10 files, 20 destinations", best, bestReference, 1.5, "ls -f"};
}

// Case (d): 100 failures recorded into a log that already holds 10 MB.
Result logCase(const QString& base, qint64 logSize, int repeat)
{
    const QString src = base + QStringLiteral("/src");
    makeFiles(src, 100, 16, QStringLiteral("fail%1.dxf"));
    double best = 1e9;
    for (int i = 0; i < repeat; ++i) {
        const QString log = base + QStringLiteral("/LogError%1.ini").arg(i);
        {
            QFile file(log);
            file.open(QIODevice::WriteOnly);
            const QByteArray section = "[WHERE - 01.01.2020 00:00]\n";
            QByteArray lines;
            for (int k = 0; k < 5; ++k)
                lines += "/srv/share/out/an/older/failure" + QByteArray::number(k) +
                         ".dxf=wasn't copy\n";
            for (qint64 written = 0, minute = 0; written < logSize; ++minute) {
                const QByteArray header = "[WHERE - 01.01.2020 " +
                                          QByteArray::number(minute % 24).rightJustified(2, '0') +
                                          ":" +
                                          QByteArray::number(minute % 60).rightJustified(2, '0') +
                                          " #" + QByteArray::number(minute) + "]\n";
                written += file.write(header) + file.write(lines);
            }
        }
        CopyEngine engine;
        engine.setSourceFolder(src);
        engine.setErrorLogPath(log);
        engine.addDestination(base + QStringLiteral("/missing"), QStringLiteral("dxf"));
        settle();
        best = std::min(best, seconds([&] {
                            if (engine.runCopy() != 100)
                                std::fprintf(stderr, "warning: expected 100 failures\n");
                        }));
    }
    QDir(base).removeRecursively();
    return {"(d) 100 failures into a 10 MB LogError.ini", best, 0, 20, nullptr};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Copy run benchmark"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("scale"), QStringLiteral("Factor for every size and count."),
                      QStringLiteral("F"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("repeat"),
                      QStringLiteral("Measurements per case (best kept)."), QStringLiteral("N"),
                      QStringLiteral("4")});
    parser.addOption({QStringLiteral("dir"), QStringLiteral("Folder for the temporary fixtures."),
                      QStringLiteral("FOLDER"), QDir::tempPath()});
    parser.addOption({QStringLiteral("only"), QStringLiteral("Cases to run, e.g. ab."),
                      QStringLiteral("CASES"), QStringLiteral("abcd")});
    parser.process(app);
    const double scale = parser.value(QStringLiteral("scale")).toDouble();
    const int repeat = std::max(1, parser.value(QStringLiteral("repeat")).toInt());
    const QString only = parser.value(QStringLiteral("only"));
    if (scale <= 0) {
        std::fprintf(stderr, "--scale must be positive\n");
        return 2;
    }
    QTemporaryDir root(parser.value(QStringLiteral("dir")) +
                       QStringLiteral("/pelorix-bench-XXXXXX"));
    if (!root.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder in %s\n",
                     qPrintable(parser.value(QStringLiteral("dir"))));
        return 1;
    }
    const QStorageInfo storage(root.path());
    std::printf("fixtures in %s (%s, %.1f GB free), %d cores, scale %g, best of %d\n",
                qPrintable(root.path()), storage.fileSystemType().constData(),
                double(storage.bytesAvailable()) / 1e9, QThread::idealThreadCount(), scale, repeat);

    const auto scaled = [scale](double value) {
        return std::max<qint64>(1, qint64(value * scale));
    };
    if (only.contains(QLatin1Char('a'))) {
        const qint64 size = scaled(100.0 * 1024 * 1024);
        if (storage.bytesAvailable() < 22 * size + (256 << 20))
            std::printf("(a) skipped: needs %.1f GB free\n", double(22 * size) / 1e9);
        else
            print(copyCase("(a) 10 files of 100 MB, one destination",
                           root.path() + QStringLiteral("/a"), 10, size, repeat, 1.05));
    }
    if (only.contains(QLatin1Char('b')))
        print(copyCase("(b) 10,000 files of 4 KB, one destination",
                       root.path() + QStringLiteral("/b"), int(scaled(10000)), 4096, repeat, 1.2));
    if (only.contains(QLatin1Char('c')))
        print(listingCase(root.path() + QStringLiteral("/c"), int(scaled(100000)), repeat));
    if (only.contains(QLatin1Char('d')))
        print(logCase(root.path() + QStringLiteral("/d"), scaled(10.0 * 1024 * 1024), repeat));
    return 0;
}
