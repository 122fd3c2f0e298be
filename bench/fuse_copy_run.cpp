// Times whole copy runs (runCopy: listing, copies, flush, deletes) into a
// FUSE folder that stands in for a share, against cp, sync and rm of the
// same files in the same process run: 50 files of 64 KB and 5 of 20 MB,
// into tests/support/passthrough_fuse.py mounted with a delay on every
// request (1 ms by default, a round trip to a server nearby). Each side
// runs --repeat times, the two taking turns at going first; it reports the
// minimum and median of each side and of the ratio of each pair.
//
//   bench_fuse_copy_run [--repeat N] [--dir FOLDER] [--delay-ms D] [--script PATH]
//
// It needs /dev/fuse, python3-fusepy and the right to mount (root, or
// fusermount for the user), and about 250 MB free in --dir.
#include "engine/copy_engine.h"
#include "platform/linux/linux_copy_system.h"
#include "platform/linux/path_codec.h"

#include "../tests/support/passthrough_mount.h"
#include "bench_tools.h"
#include "stats.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

using bench::alternate;
using bench::makeFiles;
using bench::quoted;
using bench::runShell;
using bench::seconds;

// The sources come back from a local copy between runs, and the share is
// emptied, outside the timing; then everything is flushed, so that neither
// side pays for the other's writes.
void prepare(const QString& pristine, const QString& src, const QString& out)
{
    runShell(QStringLiteral("cp -- %1/* %2/ && rm -f -- %3/* && sync")
                 .arg(quoted(pristine), quoted(src), quoted(out)));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Copy run into a FUSE folder"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("repeat"), QStringLiteral("Runs per side."),
                      QStringLiteral("N"), QStringLiteral("7")});
    parser.addOption({QStringLiteral("dir"), QStringLiteral("Folder for the temporary fixtures."),
                      QStringLiteral("FOLDER"), QDir::tempPath()});
    parser.addOption({QStringLiteral("delay-ms"),
                      QStringLiteral("Delay of every request to the FUSE folder."),
                      QStringLiteral("D"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("script"), QStringLiteral("The FUSE passthrough script."),
                      QStringLiteral("PATH"),
                      QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                          QStringLiteral("/../tests/support/passthrough_fuse.py")});
    parser.process(app);
    const int repeat = std::max(1, parser.value(QStringLiteral("repeat")).toInt());
    const double delayMs = parser.value(QStringLiteral("delay-ms")).toDouble();

    QTemporaryDir root(parser.value(QStringLiteral("dir")) +
                       QStringLiteral("/pelorix-bench-XXXXXX"));
    if (!root.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    const QString pristine = root.filePath(QStringLiteral("pristine"));
    const QString src = root.filePath(QStringLiteral("src"));
    QDir().mkpath(src);
    makeFiles(pristine, 50, 64 * 1024, QStringLiteral("small%1.dxf"), 3);
    makeFiles(pristine, 5, 20 * 1024 * 1024, QStringLiteral("big%1.dxf"), 3);

    test_support::PassthroughMount share(
        QFileInfo(parser.value(QStringLiteral("script"))).absoluteFilePath(),
        root.filePath(QStringLiteral("backing")), root.filePath(QStringLiteral("share")),
        {QString(), delayMs});
    if (!share.mounted()) {
        std::fprintf(stderr, "%s\n", qPrintable(share.whyNot()));
        return 1;
    }
    const QString out = share.path() + QStringLiteral("/out");
    QDir().mkpath(out);
    std::printf("fixtures in %s, %g ms per FUSE request, %d runs per side\n",
                qPrintable(root.path()), delayMs, repeat);

    LinuxCopySystem system;
    CopyEngine engine(system);
    engine.setSourceFolder(platform::pathFromText(src));
    engine.addDestination(platform::pathFromText(out), "dxf");
    engine.setErrorLogPath(platform::pathFromText(root.filePath(QStringLiteral("LogError.ini"))));
    const QString reference = QStringLiteral("cd %1 && cp -- *.dxf %2/ && sync && rm -- *.dxf")
                                  .arg(quoted(src), quoted(out));

    std::vector<double> times;
    std::vector<double> referenceTimes;
    const auto runEngine = [&] {
        prepare(pristine, src, out);
        times.push_back(seconds([&] {
            if (engine.runCopy() != 0)
                std::fprintf(stderr, "warning: the run recorded failures\n");
        }));
        if (!QDir(src).entryList(QDir::Files).isEmpty())
            std::fprintf(stderr, "warning: the run left sources behind\n");
    };
    const auto runReference = [&] {
        prepare(pristine, src, out);
        referenceTimes.push_back(seconds([&] { runShell(reference); }));
    };
    alternate(repeat, runEngine, runReference);
    std::vector<double> ratios;
    for (size_t i = 0; i < times.size(); ++i)
        ratios.push_back(times[i] / referenceTimes[i]);
    const Spread engineSpread = spreadOf(times);
    const Spread referenceSpread = spreadOf(referenceTimes);
    const Spread ratioSpread = spreadOf(ratios);
    std::printf("50 x 64 KB + 5 x 20 MB into FUSE  engine min %7.1f median %7.1f ms   "
                "cp+sync+rm min %7.1f median %7.1f ms   ratio min %.2f median %.2f  "
                "(goal <= 1.15)\n",
                engineSpread.min * 1e3, engineSpread.median * 1e3, referenceSpread.min * 1e3,
                referenceSpread.median * 1e3, ratioSpread.min, ratioSpread.median);
    return 0;
}
