// A hidden run of the real program without a display, timing what comes
// right after its own moves, each case beside its reference in the same
// loop, the two taking turns at going first:
// (a) one small file dropped 1.5 to 1.8 s after the previous move was
//     gone, beside the same drop 3 to 3.5 s after it: from the drop until
//     the source is gone;
// (b) five files written in place 0 to 50 ms apart, beside one file
//     written alone: from each file's own last write until it is gone;
// (c) 10,000 files of 4 KB renamed in at once: from the last rename until
//     the folder is empty, less the 1.25 s quiet time, beside cp, sync and
//     rm of the same files.
//
// Goals: (a) median within 10 ms and max within 60 ms of 1250 ms; (b)
// every file within 60 ms of 1250 ms after its own last write; (c) at most
// 1.0 times the reference.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "bench_tools.h"
#include "stats.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

constexpr double kFloorMs = 1250;
constexpr int kRepeats = 6;
constexpr int kManyFiles = 10000;
constexpr int kManyRepeats = 5;

bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

double Ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Waits until path no longer exists; the milliseconds of clock then, or -1
// after 30 s.
double WaitGone(const QString& path, const QElapsedTimer& clock)
{
    while (clock.elapsed() < 30000) {
        if (!QFile::exists(path))
            return Ms(clock);
        QThread::usleep(200);
    }
    return -1;
}

bool FolderEmpty(const QString& folder)
{
    return QDir(folder).isEmpty(QDir::Files | QDir::Hidden | QDir::System);
}

void Print(const char* what, const std::vector<double>& values, const char* unit = "ms")
{
    const Spread spread = spreadOf(values);
    std::printf("%-62s n=%2zu: min %7.1f, median %7.1f, max %7.1f %s\n", what, values.size(),
                spread.min, spread.median, *std::max_element(values.begin(), values.end()), unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    for (const char* name : {"home", "config", "runtime", "src", "out", "staging", "copy"})
        QDir().mkpath(root.filePath(QLatin1String(name)));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString source = root.filePath(QStringLiteral("src"));
    const QString destination = root.filePath(QStringLiteral("out"));
    const QString staging = root.filePath(QStringLiteral("staging"));
    WriteFile(root.filePath(QStringLiteral("config/RZ.ini")),
              "[RZQOLM]\nfrom=" + source.toUtf8() +
                  "\nListCountExtension=1\nListExtension1=dxf\nListCountDir=1\nListDir1=" +
                  destination.toUtf8() + "\nListDirExtension1=dxf\n");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(PELORIX_BINARY), {QStringLiteral("/h")});
    if (!program.waitForStarted(10000)) {
        std::fprintf(stderr, "cannot start %s\n", PELORIX_BINARY);
        return 1;
    }
    int dropped = 0;
    // Drops a small file (written elsewhere, moved in); the milliseconds
    // until its source is gone.
    auto drop = [&] {
        const QString name = QStringLiteral("drop%1.dxf").arg(++dropped);
        WriteFile(staging + QLatin1Char('/') + name, "a small drawing");
        QElapsedTimer clock;
        clock.start();
        QFile::rename(staging + QLatin1Char('/') + name, source + QLatin1Char('/') + name);
        return WaitGone(source + QLatin1Char('/') + name, clock);
    };
    QRandomGenerator random(20270104);
    auto pauseMs = [&](int from, int to) {
        QThread::usleep(1000 * (from + random.bounded(to - from)));
    };
    QThread::msleep(1000);
    if (drop() < 0) {
        std::fprintf(stderr, "the warm-up file did not move\n");
        return 1;
    }
    pauseMs(3000, 3500);

    // (a) a drop right after a move, beside one long after.
    std::vector<double> soon;
    std::vector<double> late;
    bench::alternate(
        kRepeats,
        [&] {
            drop();
            pauseMs(1500, 1800);
            soon.push_back(drop());
            pauseMs(3000, 3500);
        },
        [&] {
            drop();
            pauseMs(3000, 3500);
            late.push_back(drop());
            pauseMs(3000, 3500);
        });
    Print("(a) drop 1.5-1.8 s after the previous move: drop to gone", soon);
    Print("(a) reference: drop 3-3.5 s after the previous move", late);

    // (b) five files written in place 0-50 ms apart, beside one alone.
    std::vector<double> five;
    std::vector<double> alone;
    auto writeInPlace = [&](int count, std::vector<double>& results) {
        QElapsedTimer clock;
        clock.start();
        std::vector<QString> paths;
        std::vector<double> written;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                QThread::usleep(1000 * random.bounded(13)); // 0-50 ms in all
            paths.push_back(source + QStringLiteral("/burst%1.dxf").arg(++dropped));
            WriteFile(paths.back(), "a small drawing written in place");
            written.push_back(Ms(clock));
        }
        std::vector<bool> done(paths.size(), false);
        std::size_t left = paths.size();
        while (left > 0 && clock.elapsed() < 30000) {
            for (std::size_t i = 0; i < paths.size(); ++i) {
                if (!done[i] && !QFile::exists(paths[i])) {
                    done[i] = true;
                    --left;
                    results.push_back(Ms(clock) - written[i]);
                }
            }
            QThread::usleep(200);
        }
        pauseMs(3000, 3500);
    };
    bench::alternate(
        kRepeats, [&] { writeInPlace(5, five); }, [&] { writeInPlace(1, alone); });
    Print("(b) five files 0-50 ms apart: own last write to gone, each", five);
    Print("(b) reference: one file alone", alone);

    // (c) many files renamed in at once, beside cp + sync + rm.
    std::vector<double> moves;
    std::vector<double> references;
    const QString pattern = QStringLiteral("many%1.dxf");
    const QString copy = root.filePath(QStringLiteral("copy"));
    auto manyMove = [&] {
        bench::makeFiles(staging, kManyFiles, 4096, pattern, 5);
        bench::runShell(QStringLiteral("sync"));
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kManyFiles; ++i) {
            const QString name = pattern.arg(i, 5, 10, QLatin1Char('0'));
            QFile::rename(staging + QLatin1Char('/') + name, source + QLatin1Char('/') + name);
        }
        const double lastRename = Ms(clock);
        while (!FolderEmpty(source) && clock.elapsed() < 600000)
            QThread::usleep(1000);
        moves.push_back(Ms(clock) - lastRename - kFloorMs);
        QDir(destination).removeRecursively();
        QDir().mkpath(destination);
        bench::runShell(QStringLiteral("sync"));
        pauseMs(3000, 3500);
    };
    auto manyReference = [&] {
        bench::makeFiles(staging, kManyFiles, 4096, pattern, 5);
        bench::runShell(QStringLiteral("sync"));
        references.push_back(
            1000 * bench::seconds([&] {
                bench::runShell(QStringLiteral("cd %1 && cp -- *.dxf %2/ && sync && rm -- *.dxf")
                                    .arg(bench::quoted(staging), bench::quoted(copy)));
            }));
        QDir(copy).removeRecursively();
        QDir().mkpath(copy);
    };
    bench::alternate(kManyRepeats, manyMove, manyReference);
    Print("(c) 10,000 x 4 KB renamed in: last rename to empty, less 1250 ms", moves);
    Print("(c) reference: cp + sync + rm", references);
    std::vector<double> ratios;
    for (std::size_t i = 0; i < moves.size() && i < references.size(); ++i)
        ratios.push_back(moves[i] / references[i]);
    Print("(c) ratio, run by run", ratios, "");

    program.terminate();
    program.waitForFinished(10000);
    const Spread a = spreadOf(soon);
    const bool goals = a.median <= kFloorMs + 10 &&
                       *std::max_element(soon.begin(), soon.end()) <= kFloorMs + 60 &&
                       *std::max_element(five.begin(), five.end()) <= kFloorMs + 60 &&
                       spreadOf(ratios).median <= 1.0;
    std::printf("goals %s\n", goals ? "met" : "NOT met");
    return 0;
}
