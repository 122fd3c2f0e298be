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
//     rm of the same files;
// (d) 50 files of 64 KB and 5 of 20 MB renamed in at once, bound to four
//     slow shares (FUSE folders of tests/support/passthrough_fuse.py, a
//     server each, 1 ms added to every request): from the last rename
//     until the folder is empty, less the quiet time, beside cp and sync
//     into the four at once, then rm.
//
// Goals: (a) median within 10 ms and max within 60 ms of 1250 ms; (b)
// every file within 60 ms of 1250 ms after its own last write; (c) and (d)
// at most 1.0 times the reference (median of the pairs' ratios).
//
//   bench_batch_moves [--only abcd] [--repeat N] [--script PATH]
//
// --repeat sets the runs per side of each case (at least 5; default 6 for
// (a) and (b), 5 for (c) and (d)). (d) needs /dev/fuse, python3-fusepy and
// the right to mount; without them it is skipped. The whole takes about
// five minutes.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "../tests/support/passthrough_mount.h"
#include "bench_tools.h"
#include "hidden_program.h"
#include "stats.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace
{

using bench::millisecondsOf;

constexpr double kFloorMs = 1250;
constexpr int kDropRepeats = 6;
constexpr int kBatchRepeats = 5;
constexpr int kManyFiles = 10000;
constexpr int kShares = 4;

bool FolderEmpty(const QString& folder)
{
    return QDir(folder).isEmpty(QDir::Files | QDir::Hidden | QDir::System);
}

// Renames every file of from into to at once; the milliseconds of clock
// after the last rename.
double RenameAll(const QString& from, const QString& to, const QElapsedTimer& clock)
{
    const QStringList names = QDir(from).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names)
        QFile::rename(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
    return millisecondsOf(clock);
}

// Waits (bounded: 10 minutes) until folder holds no file; the milliseconds
// of clock then.
double WaitEmpty(const QString& folder, const QElapsedTimer& clock)
{
    while (!FolderEmpty(folder) && clock.elapsed() < 600000)
        QThread::usleep(1000);
    return millisecondsOf(clock);
}

std::vector<double> Ratios(const std::vector<double>& values, const std::vector<double>& references)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < values.size() && i < references.size(); ++i)
        ratios.push_back(values[i] / references[i]);
    return ratios;
}

void Print(const char* what, const std::vector<double>& values, const char* unit = "ms")
{
    if (values.empty())
        return;
    const Spread spread = spreadOf(values);
    // Ratios (no unit) with two decimals, times with one.
    const int decimals = *unit ? 1 : 2;
    std::printf("%-64s n=%2zu: min %7.*f, median %7.*f, max %7.*f %s\n", what, values.size(),
                decimals, spread.min, decimals, spread.median, decimals,
                *std::max_element(values.begin(), values.end()), unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Moves of the real program after its own"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("only"), QStringLiteral("The cases to time."),
                      QStringLiteral("CASES"), QStringLiteral("abcd")});
    parser.addOption({QStringLiteral("repeat"), QStringLiteral("Runs per side of every case."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("script"), QStringLiteral("The FUSE passthrough script."),
                      QStringLiteral("PATH"),
                      QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                          QStringLiteral("/../tests/support/passthrough_fuse.py")});
    parser.process(app);
    const QString only = parser.value(QStringLiteral("only"));
    const auto repeatOr = [&](int fallback) {
        return parser.isSet(QStringLiteral("repeat"))
                   ? std::max(5, parser.value(QStringLiteral("repeat")).toInt())
                   : fallback;
    };

    QTemporaryDir root;
    for (const char* name : {"src", "out", "staging", "copy", "shell"})
        QDir().mkpath(root.filePath(QLatin1String(name)));
    const QString source = root.filePath(QStringLiteral("src"));
    const QString destination = root.filePath(QStringLiteral("out"));
    const QString staging = root.filePath(QStringLiteral("staging"));
    std::optional<bench::HiddenProgram> program(std::in_place, root.filePath(QStringLiteral("one")),
                                                source, QStringList{destination});
    if (!program->started()) {
        std::fprintf(stderr, "cannot start %s\n", PELORIX_BINARY);
        return 1;
    }
    std::printf("%d cores, the program as %s\n", QThread::idealThreadCount(), PELORIX_BINARY);
    std::fflush(stdout);
    int dropped = 0;
    // Drops a small file (written elsewhere, moved in); the milliseconds
    // until its source is gone.
    auto drop = [&] {
        const QString name = QStringLiteral("drop%1.dxf").arg(++dropped);
        bench::writeFile(staging + QLatin1Char('/') + name, "a small drawing");
        QElapsedTimer clock;
        clock.start();
        QFile::rename(staging + QLatin1Char('/') + name, source + QLatin1Char('/') + name);
        return bench::waitForFile(source + QLatin1Char('/') + name, clock, 30000, true);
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
    bool goals = true;

    // (a) a drop right after a move, beside one long after.
    if (only.contains(QLatin1Char('a'))) {
        std::vector<double> soon;
        std::vector<double> late;
        bench::alternate(
            repeatOr(kDropRepeats),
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
        goals = goals && spreadOf(soon).median <= kFloorMs + 10 &&
                *std::max_element(soon.begin(), soon.end()) <= kFloorMs + 60;
    }

    // (b) five files written in place 0-50 ms apart, beside one alone.
    if (only.contains(QLatin1Char('b'))) {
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
                bench::writeFile(paths.back(), "a small drawing written in place");
                written.push_back(millisecondsOf(clock));
            }
            std::vector<bool> done(paths.size(), false);
            std::size_t left = paths.size();
            while (left > 0 && clock.elapsed() < 30000) {
                for (std::size_t i = 0; i < paths.size(); ++i) {
                    if (!done[i] && !QFile::exists(paths[i])) {
                        done[i] = true;
                        --left;
                        results.push_back(millisecondsOf(clock) - written[i]);
                    }
                }
                QThread::usleep(200);
            }
            pauseMs(3000, 3500);
        };
        bench::alternate(
            repeatOr(kDropRepeats), [&] { writeInPlace(5, five); },
            [&] { writeInPlace(1, alone); });
        Print("(b) five files 0-50 ms apart: own last write to gone, each", five);
        Print("(b) reference: one file alone", alone);
        goals =
            goals && !five.empty() && *std::max_element(five.begin(), five.end()) <= kFloorMs + 60;
    }

    // (c) many files renamed in at once, beside cp + sync + rm.
    if (only.contains(QLatin1Char('c'))) {
        std::vector<double> moves;
        std::vector<double> references;
        const QString pattern = QStringLiteral("many%1.dxf");
        const QString copy = root.filePath(QStringLiteral("copy"));
        auto manyMove = [&] {
            bench::makeFiles(staging, kManyFiles, 4096, pattern, 5);
            bench::runShell(QStringLiteral("sync"));
            QElapsedTimer clock;
            clock.start();
            const double lastRename = RenameAll(staging, source, clock);
            moves.push_back(WaitEmpty(source, clock) - lastRename - kFloorMs);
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
                    bench::runShell(
                        QStringLiteral("cd %1 && cp -- *.dxf %2/ && sync && rm -- *.dxf")
                            .arg(bench::quoted(staging), bench::quoted(copy)));
                }));
            QDir(copy).removeRecursively();
            QDir().mkpath(copy);
        };
        bench::alternate(repeatOr(kBatchRepeats), manyMove, manyReference);
        Print("(c) 10,000 x 4 KB renamed in: last rename to empty, less 1250 ms", moves);
        Print("(c) reference: cp + sync + rm", references);
        const std::vector<double> ratios = Ratios(moves, references);
        Print("(c) ratio, run by run", ratios, "");
        goals = goals && spreadOf(ratios).median <= 1.0;
    }
    program.reset();

    // (d) a batch bound to four slow shares, beside the shell copying into
    // the four at once.
    if (only.contains(QLatin1Char('d'))) {
        const QString script = QFileInfo(parser.value(QStringLiteral("script"))).absoluteFilePath();
        std::vector<std::unique_ptr<test_support::PassthroughMount>> shares;
        QStringList outs;
        for (int i = 0; i < kShares; ++i) {
            const QString name = QString::number(i);
            shares.push_back(std::make_unique<test_support::PassthroughMount>(
                script, root.filePath(QStringLiteral("backing") + name),
                root.filePath(QStringLiteral("share") + name),
                test_support::PassthroughMount::Options{QString(), 1}));
            if (!shares.back()->mounted()) {
                std::printf("(d) skipped: %s\n", qPrintable(shares.back()->whyNot()));
                std::printf("goals %s\n", goals ? "met" : "NOT met");
                return 0;
            }
            outs << shares.back()->path() + QStringLiteral("/out");
            QDir().mkpath(outs.back());
        }
        const QString pristine = root.filePath(QStringLiteral("pristine"));
        bench::makeFiles(pristine, 50, 64 * 1024, QStringLiteral("small%1.dxf"), 3);
        bench::makeFiles(pristine, 5, 20 * 1024 * 1024, QStringLiteral("big%1.dxf"), 3);
        const QString shell = root.filePath(QStringLiteral("shell"));
        const QString reference = bench::parallelCopyScript(shell, outs);

        program.emplace(root.filePath(QStringLiteral("four")), source, outs);
        if (!program->started()) {
            std::fprintf(stderr, "cannot start %s\n", PELORIX_BINARY);
            return 1;
        }
        QThread::msleep(1000);
        std::vector<double> moves;
        std::vector<double> references;
        auto shareMove = [&] {
            bench::refill(pristine, staging, outs);
            QElapsedTimer clock;
            clock.start();
            const double lastRename = RenameAll(staging, source, clock);
            moves.push_back(WaitEmpty(source, clock) - lastRename - kFloorMs);
            pauseMs(3000, 3500);
        };
        auto shareReference = [&] {
            bench::refill(pristine, shell, outs);
            references.push_back(1000 * bench::seconds([&] { bench::runShell(reference); }));
        };
        bench::alternate(repeatOr(kBatchRepeats), shareMove, shareReference);
        program.reset();
        Print("(d) 50 x 64 KB + 5 x 20 MB to 4 slow shares: less 1250 ms", moves);
        Print("(d) reference: cp + sync into the four at once, rm", references);
        const std::vector<double> ratios = Ratios(moves, references);
        Print("(d) ratio, run by run", ratios, "");
        goals = goals && spreadOf(ratios).median <= 1.0;
    }

    std::printf("goals %s\n", goals ? "met" : "NOT met");
    return 0;
}
