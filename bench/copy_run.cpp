// Times whole copy runs (runCopy: listing, copies, flush to stable
// storage and the deletes of the sources) against the same work done by cp,
// sync and rm (or ls -f) in the same process run, on fixtures made in a
// temporary folder. Every case runs --repeat times, the two sides taking
// turns at going first; it reports the minimum and the median of each, and
// of the ratio of each pair.
//
//   bench_copy_run [--scale F] [--repeat N] [--dir FOLDER] [--only abcCdefm]
//                  [--memory-wait S]
//
// --scale multiplies every size and count (default 1: the full cases),
// --repeat is the number of runs per side (default 5), --dir is where the
// temporary fixtures go (default the system's temp folder; it needs about
// 2.2 GB free at scale 1). Case e (from a tmpfs) needs root and about 1.1 GB
// of memory. Case m (the process's resident memory before, right after and
// --memory-wait seconds after a 100,000-file run, default 60) runs first,
// in a process that has done nothing else yet; it is not in the default
// cases.
#include "engine/copy_engine.h"
#include "platform/linux/linux_copy_system.h"
#include "shell/qt/path_codec.h"

#include "bench_tools.h"
#include "stats.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using bench::alternate;
using bench::makeFiles;
using bench::quoted;
using bench::runShell;
using bench::seconds;

void settle()
{
    runShell(QStringLiteral("sync"));
}

struct Result {
    const char* name;
    Spread engine;
    Spread reference;
    double goal;
    const char* reference_name;
    Spread ratio; // of each pair
};

Spread ratiosOf(const std::vector<double>& times, const std::vector<double>& referenceTimes)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < times.size() && i < referenceTimes.size(); ++i)
        ratios.push_back(times[i] / referenceTimes[i]);
    return spreadOf(ratios);
}

void print(const Result& r)
{
    if (r.reference_name != nullptr)
        std::printf("%-52s  engine min %8.1f median %8.1f ms   %-10s min %8.1f median %8.1f ms   "
                    "ratio min %5.2f median %5.2f  (goal <= %.2f)\n",
                    r.name, r.engine.min * 1e3, r.engine.median * 1e3, r.reference_name,
                    r.reference.min * 1e3, r.reference.median * 1e3, r.ratio.min, r.ratio.median,
                    r.goal);
    else
        std::printf("%-52s  engine min %8.1f median %8.1f ms   (goal <= %.0f ms)\n", r.name,
                    r.engine.min * 1e3, r.engine.median * 1e3, r.goal);
    std::fflush(stdout);
}

// Cases (a), (b), (e) and (f): count files of size bytes from src to one
// destination; the reference is cp, sync and rm on the same files.
Result copyCase(const char* name, const QString& src, const QString& out, int count, qint64 size,
                int repeat, double goal)
{
    makeFiles(src, count, size, QStringLiteral("file%1.dxf"), 6);
    QDir().mkpath(out);
    LinuxCopySystem system;
    CopyEngine engine(system);
    engine.setSourceFolder(platform::pathFromText(src));
    engine.addDestination(platform::pathFromText(out), "dxf");
    engine.setErrorLogPath(platform::pathFromText(out + QStringLiteral("/../LogError.ini")));
    std::vector<double> times;
    std::vector<double> referenceTimes;
    const QString script = QStringLiteral("cd %1 && cp -- *.dxf %2/ && sync && rm -- *.dxf")
                               .arg(quoted(src), quoted(out));
    // The files go back by copy where the two folders are on different file
    // systems; rename otherwise.
    auto putBack = [&] {
        const QStringList names = QDir(out).entryList(QDir::Files | QDir::Hidden);
        for (const QString& file : names) {
            const QString from = out + QLatin1Char('/') + file;
            const QString to = src + QLatin1Char('/') + file;
            if (!QFile::rename(from, to)) {
                QFile::copy(from, to);
                QFile::remove(from);
            }
        }
    };
    alternate(
        repeat,
        [&] {
            settle();
            times.push_back(seconds([&] {
                if (engine.runCopy() != 0)
                    std::fprintf(stderr, "warning: the run recorded failures\n");
            }));
            if (!QDir(src).entryList(QDir::Files).isEmpty())
                std::fprintf(stderr, "warning: the run left sources behind\n");
            putBack();
        },
        [&] {
            settle();
            referenceTimes.push_back(seconds([&] { runShell(script); }));
            putBack();
        });
    return {name, spreadOf(times), spreadOf(referenceTimes),
            goal, "cp+sync+rm",    ratiosOf(times, referenceTimes)};
}

// Case (c): a big folder that mostly matches nothing, many destinations;
// the reference is one ls -f of the folder. The non-matching names end
// either in a letter no extension ends in, or (the harder variant) in the
// very letters of the extensions ("other000001.xe1" beside "*.e1").
Result listingCase(const char* name, const QString& base, int nonMatching, bool sameEndings,
                   int repeat)
{
    const QString src = base + QStringLiteral("/src");
    QDir().mkpath(src);
    for (int i = 0; i < nonMatching; ++i) {
        const QString file =
            sameEndings ? QStringLiteral("other%1.xe%2").arg(i, 6, 10, QLatin1Char('0')).arg(i % 20)
                        : QStringLiteral("other%1.dat").arg(i, 6, 10, QLatin1Char('0'));
        QFile(src + QLatin1Char('/') + file).open(QIODevice::WriteOnly);
    }
    LinuxCopySystem system;
    CopyEngine engine(system);
    engine.setSourceFolder(platform::pathFromText(src));
    engine.setErrorLogPath(platform::pathFromText(base + QStringLiteral("/LogError.ini")));
    // Extensions e0 to e19 end in digits; "dat" ends in none of them.
    for (int d = 0; d < 20; ++d) {
        const QString out = base + QStringLiteral("/out%1").arg(d);
        QDir().mkpath(out);
        engine.addDestination(platform::pathFromText(out),
                              QStringLiteral("e%1").arg(d).toStdString());
    }
    std::vector<double> times;
    std::vector<double> referenceTimes;
    alternate(
        repeat,
        [&] {
            // Ten files that match, bound to every second destination.
            for (int m = 0; m < 10; ++m) {
                QFile file(src + QStringLiteral("/match%1.e%2").arg(m).arg(m * 2));
                if (file.open(QIODevice::WriteOnly))
                    file.write(QByteArray(4096, 'm'));
            }
            settle();
            times.push_back(seconds([&] { engine.runCopy(); }));
        },
        [&] {
            settle();
            referenceTimes.push_back(
                seconds([&] { runShell(QStringLiteral("ls -f ") + quoted(src)); }));
        });
    QDir(base).removeRecursively();
    return {name, spreadOf(times), spreadOf(referenceTimes),
            1.5,  "ls -f",         ratiosOf(times, referenceTimes)};
}

// Case (d): 100 failures recorded into a log that already holds 10 MB.
Result logCase(const QString& base, qint64 logSize, int repeat)
{
    const QString src = base + QStringLiteral("/src");
    makeFiles(src, 100, 16, QStringLiteral("fail%1.dxf"), 6);
    std::vector<double> times;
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
        LinuxCopySystem system;
        CopyEngine engine(system);
        engine.setSourceFolder(platform::pathFromText(src));
        engine.setErrorLogPath(platform::pathFromText(log));
        engine.addDestination(platform::pathFromText(base + QStringLiteral("/missing")), "dxf");
        settle();
        times.push_back(seconds([&] {
            if (engine.runCopy() != 100)
                std::fprintf(stderr, "warning: expected 100 failures\n");
        }));
    }
    QDir(base).removeRecursively();
    return {"(d) 100 failures into a 10 MB LogError.ini", spreadOf(times), {}, 20, nullptr, {}};
}

// The process's resident memory, in MB (VmRSS of /proc/self/status).
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    }
    return -1;
}

// Case (m): what a big run leaves resident. The run goes on a thread of
// its own, as the window runs it; the fixtures are made first, and what
// making them left on the heap is given back before the first figure.
void memoryCase(const QString& base, int count, int waitSeconds)
{
    const QString src = base + QStringLiteral("/src");
    const QString out = base + QStringLiteral("/out");
    makeFiles(src, count, 1024, QStringLiteral("file%1.dxf"), 6);
    QDir().mkpath(out);
    LinuxCopySystem system;
    CopyEngine engine(system);
    engine.setSourceFolder(platform::pathFromText(src));
    engine.addDestination(platform::pathFromText(out), "dxf");
    engine.setErrorLogPath(platform::pathFromText(base + QStringLiteral("/LogError.ini")));
    settle();
    system.files().giveFreedMemoryBack();
    const double before = residentMb();
    std::int32_t failures = 0;
    std::thread run([&] { failures = engine.runCopy(); });
    run.join();
    const double after = residentMb();
    std::this_thread::sleep_for(std::chrono::seconds(waitSeconds));
    const double later = residentMb();
    std::printf("(m) resident memory, %d-file run: before %.1f MB, right after %.1f MB, %d s after "
                "%.1f MB (goal <= 40 MB)%s\n",
                count, before, after, waitSeconds, later,
                failures != 0 || engine.fileCount() != count ? "  warning: the run failed" : "");
    std::fflush(stdout);
    QDir(base).removeRecursively();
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
    parser.addOption({QStringLiteral("repeat"), QStringLiteral("Runs per side and case."),
                      QStringLiteral("N"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("dir"), QStringLiteral("Folder for the temporary fixtures."),
                      QStringLiteral("FOLDER"), QDir::tempPath()});
    parser.addOption({QStringLiteral("only"), QStringLiteral("Cases to run, e.g. ab."),
                      QStringLiteral("CASES"), QStringLiteral("abcCdef")});
    parser.addOption({QStringLiteral("memory-wait"),
                      QStringLiteral("Seconds after the run of case m for its last figure."),
                      QStringLiteral("S"), QStringLiteral("60")});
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
    std::printf("fixtures in %s (%s, %.1f GB free), %d cores, scale %g, %d runs per side\n",
                qPrintable(root.path()), storage.fileSystemType().constData(),
                double(storage.bytesAvailable()) / 1e9, QThread::idealThreadCount(), scale, repeat);

    const auto scaled = [scale](double value) {
        return std::max<qint64>(1, qint64(value * scale));
    };
    const auto in = [&](const char* name) {
        return root.path() + QLatin1Char('/') + QLatin1String(name);
    };
    if (only.contains(QLatin1Char('m')))
        memoryCase(in("m"), int(scaled(100000)),
                   std::max(0, parser.value(QStringLiteral("memory-wait")).toInt()));
    const qint64 bigSize = scaled(100.0 * 1024 * 1024);
    if (only.contains(QLatin1Char('a'))) {
        if (storage.bytesAvailable() < 22 * bigSize + (256 << 20))
            std::printf("(a) skipped: needs %.1f GB free\n", double(22 * bigSize) / 1e9);
        else
            print(copyCase("(a) 10 files of 100 MB, one destination", in("a/src"), in("a/out"), 10,
                           bigSize, repeat, 0.9));
        QDir(in("a")).removeRecursively();
    }
    if (only.contains(QLatin1Char('b'))) {
        print(copyCase("(b) 10,000 files of 4 KB, one destination", in("b/src"), in("b/out"),
                       int(scaled(10000)), 4096, repeat, 1.0));
        QDir(in("b")).removeRecursively();
    }
    if (only.contains(QLatin1Char('f'))) {
        print(copyCase("(f) 50,000 files of 1 KB, one destination", in("f/src"), in("f/out"),
                       int(scaled(50000)), 1024, repeat, 1.0));
        QDir(in("f")).removeRecursively();
    }
    if (only.contains(QLatin1Char('c')))
        print(listingCase("(c) 100,000 + 10 files, 20 destinations", in("c"), int(scaled(100000)),
                          false, repeat));
    if (only.contains(QLatin1Char('C')))
        print(listingCase("(C) as (c), names ending as the extensions do", in("C"),
                          int(scaled(100000)), true, repeat));
    if (only.contains(QLatin1Char('d')))
        print(logCase(root.path() + QStringLiteral("/d"), scaled(10.0 * 1024 * 1024), repeat));
    if (only.contains(QLatin1Char('e'))) {
        // From a tmpfs to the fixtures' file system: copy_file_range cannot
        // cross, so the copy takes the fallback.
        const QString tmpfs = in("e-tmpfs");
        QDir().mkpath(tmpfs);
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=%1").arg(11 * bigSize + (16 << 20)),
                     QStringLiteral("pelorix-bench"), tmpfs});
        mount.waitForFinished(-1);
        if (geteuid() != 0 || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
            std::printf("(e) skipped: mounting a tmpfs needs root\n");
        else {
            print(copyCase("(e) 10 files of 100 MB, tmpfs to this file system",
                           tmpfs + QStringLiteral("/src"), in("e/out"), 10, bigSize, repeat, 0.9));
            QProcess::execute(QStringLiteral("umount"), {tmpfs});
        }
    }
    return 0;
}
