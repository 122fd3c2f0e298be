// Times whole copy runs (runCopy: listing, copies, flush, deletes) into
// FUSE folders that stand in for slow shares, against the shell doing the
// same: 50 files of 64 KB and 5 of 20 MB, bound to every destination
// folder, the folders on a mount of tests/support/passthrough_fuse.py with
// a delay on every request (1 ms by default, a round trip to a server
// nearby). The reference is cp and sync into each folder, all folders at
// once, then rm of the sources (one folder: cp, sync, rm). Each side runs
// --repeat times per destination count, the two taking turns at going
// first; it reports the minimum and median of each side and of the ratio
// of each pair.
//
//   bench_fuse_copy_run [--destinations 1,4,20] [--mount-per-folder]
//                       [--repeat N] [--dir FOLDER] [--backing-dir FOLDER]
//                       [--delay-ms D] [--script PATH]
//
// --destinations lists the destination counts to time (default 1,4,20);
// --mount-per-folder gives each folder a mount of its own (a server each)
// instead of one for all. It needs /dev/fuse, python3-fusepy and the right
// to mount (root, or fusermount for the user), and about 110 MB free in
// --dir per destination folder.
//
// The shares' own files (what a server writes to its disk) live in --dir
// too unless --backing-dir names another folder: with 20 mounts on one
// local disk both sides wait mostly for that disk, which 20 servers would
// not share; a tmpfs there leaves the delay of the requests.
#include "engine/copy_engine.h"
#include "platform/linux/linux_copy_system.h"
#include "shell/qt/path_codec.h"

#include "../tests/support/passthrough_mount.h"
#include "bench_tools.h"
#include "stats.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

using bench::alternate;
using bench::makeFiles;
using bench::runShell;
using bench::seconds;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Copy runs into FUSE folders"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("destinations"),
                      QStringLiteral("Destination counts to time, separated by commas."),
                      QStringLiteral("LIST"), QStringLiteral("1,4,20")});
    parser.addOption({QStringLiteral("mount-per-folder"),
                      QStringLiteral("Each destination folder on a FUSE mount of its own.")});
    parser.addOption({QStringLiteral("repeat"), QStringLiteral("Runs per side."),
                      QStringLiteral("N"), QStringLiteral("7")});
    parser.addOption({QStringLiteral("dir"), QStringLiteral("Folder for the temporary fixtures."),
                      QStringLiteral("FOLDER"), QDir::tempPath()});
    parser.addOption(
        {QStringLiteral("backing-dir"),
         QStringLiteral("Folder for the files behind the FUSE folders (default: --dir)."),
         QStringLiteral("FOLDER")});
    parser.addOption({QStringLiteral("delay-ms"),
                      QStringLiteral("Delay of every request to the FUSE folders."),
                      QStringLiteral("D"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("script"), QStringLiteral("The FUSE passthrough script."),
                      QStringLiteral("PATH"),
                      QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                          QStringLiteral("/../tests/support/passthrough_fuse.py")});
    parser.process(app);
    const int repeat = std::max(1, parser.value(QStringLiteral("repeat")).toInt());
    const double delayMs = parser.value(QStringLiteral("delay-ms")).toDouble();
    const bool oneMount = !parser.isSet(QStringLiteral("mount-per-folder"));
    std::vector<int> counts;
    for (const QString& count :
         parser.value(QStringLiteral("destinations")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        counts.push_back(std::max(1, count.toInt()));
    if (counts.empty()) {
        std::fprintf(stderr, "--destinations names no count\n");
        return 2;
    }
    const int most = *std::max_element(counts.begin(), counts.end());

    QTemporaryDir root(parser.value(QStringLiteral("dir")) +
                       QStringLiteral("/pelorix-bench-XXXXXX"));
    if (!root.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    std::unique_ptr<QTemporaryDir> ownBacking;
    if (parser.isSet(QStringLiteral("backing-dir"))) {
        ownBacking = std::make_unique<QTemporaryDir>(parser.value(QStringLiteral("backing-dir")) +
                                                     QStringLiteral("/pelorix-bench-XXXXXX"));
        if (!ownBacking->isValid()) {
            std::fprintf(stderr, "cannot make a folder in --backing-dir\n");
            return 1;
        }
    }
    const QTemporaryDir& backing = ownBacking ? *ownBacking : root;
    const QString pristine = root.filePath(QStringLiteral("pristine"));
    const QString src = root.filePath(QStringLiteral("src"));
    QDir().mkpath(src);
    makeFiles(pristine, 50, 64 * 1024, QStringLiteral("small%1.dxf"), 3);
    makeFiles(pristine, 5, 20 * 1024 * 1024, QStringLiteral("big%1.dxf"), 3);

    const QString script = QFileInfo(parser.value(QStringLiteral("script"))).absoluteFilePath();
    std::vector<std::unique_ptr<test_support::PassthroughMount>> shares;
    QStringList outs;
    for (int d = 0; d < most; ++d) {
        if (!oneMount || shares.empty()) {
            const QString name = QStringLiteral("%1").arg(shares.size());
            shares.push_back(std::make_unique<test_support::PassthroughMount>(
                script, backing.filePath(QStringLiteral("backing") + name),
                root.filePath(QStringLiteral("share") + name),
                test_support::PassthroughMount::Options{QString(), delayMs}));
            if (!shares.back()->mounted()) {
                std::fprintf(stderr, "%s\n", qPrintable(shares.back()->whyNot()));
                return 1;
            }
        }
        outs << shares.back()->path() + QStringLiteral("/out%1").arg(d);
        QDir().mkpath(outs.back());
    }
    std::printf("fixtures in %s, shares' files in %s, %g ms per FUSE request, %s, %d cores, %d "
                "runs per side\n",
                qPrintable(root.path()), qPrintable(backing.path()), delayMs,
                oneMount ? "one mount for all folders" : "one mount per folder",
                QThread::idealThreadCount(), repeat);
    std::fflush(stdout);

    for (const int count : counts) {
        const QStringList into = outs.mid(0, count);
        LinuxCopySystem system;
        CopyEngine engine(system);
        engine.setSourceFolder(platform::pathFromText(src));
        for (const QString& out : into)
            engine.addDestination(platform::pathFromText(out), "dxf");
        engine.setErrorLogPath(
            platform::pathFromText(root.filePath(QStringLiteral("LogError.ini"))));
        const QString reference = bench::parallelCopyScript(src, into);

        std::vector<double> times;
        std::vector<double> referenceTimes;
        const auto runEngine = [&] {
            bench::refill(pristine, src, into);
            times.push_back(seconds([&] {
                if (engine.runCopy() != 0)
                    std::fprintf(stderr, "warning: the run recorded failures\n");
            }));
            if (!QDir(src).entryList(QDir::Files).isEmpty())
                std::fprintf(stderr, "warning: the run left sources behind\n");
        };
        const auto runReference = [&] {
            bench::refill(pristine, src, into);
            referenceTimes.push_back(seconds([&] { runShell(reference); }));
        };
        alternate(repeat, runEngine, runReference);
        std::vector<double> ratios;
        for (size_t i = 0; i < times.size(); ++i)
            ratios.push_back(times[i] / referenceTimes[i]);
        const Spread engineSpread = spreadOf(times);
        const Spread referenceSpread = spreadOf(referenceTimes);
        const Spread ratioSpread = spreadOf(ratios);
        std::printf("50 x 64 KB + 5 x 20 MB into %2d FUSE folder%s  engine min %7.1f median %7.1f "
                    "ms   %s min %7.1f median %7.1f ms   ratio min %.2f median %.2f  (goal <= "
                    "%.2f)\n",
                    count, count == 1 ? " " : "s", engineSpread.min * 1e3,
                    engineSpread.median * 1e3,
                    count == 1 ? "cp+sync+rm          " : "parallel cp+sync, rm",
                    referenceSpread.min * 1e3, referenceSpread.median * 1e3, ratioSpread.min,
                    ratioSpread.median, count == 1 ? 1.15 : 1.0);
        std::fflush(stdout);
    }
    return 0;
}
