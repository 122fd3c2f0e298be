// A hidden run of the real program without a display: its processor time
// and resident memory while it watches an idle folder for 10 s; then, over
// 20 drops of one small file into the source folder, the time from the
// drop to the copy's arrival in the destination and to the source being
// gone (the whole move: settle, copy, flush, delete); then the whole move
// of one file while another process writes 2 GB to the same file system,
// in pairs with a quiet drop, the two taking turns at going first. Drops
// come at random moments (a random pause of 2.5 to 3.5 s after the last
// move), so that they meet the watcher's tick at every phase.
//
// Goals: under 0.1 % of one core and under 40 MB resident while idle; each
// drop within the settle window (1.25 s) plus 0.1 s; the whole move of one
// file within 1.27 s (median) when quiet and 1.4 s under the writer.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "bench_tools.h"
#include "hidden_program.h"
#include "stats.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace
{

constexpr int kIdleSeconds = 10;
constexpr int kDrops = 20;
constexpr int kLoadedPairs = 6;
constexpr double kLatencyGoalMs = 1250 + 100;
constexpr double kMoveGoalMs = 1270;
constexpr double kLoadedMoveGoalMs = 1400;

// Processor time of every thread of the process, in nanoseconds, from the
// scheduler's own accounting.
qint64 CpuNanoseconds(qint64 pid)
{
    qint64 total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (file.open(QIODevice::ReadOnly))
            total += file.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

// A field of /proc/<pid>/status in kilobytes ("VmRSS", "VmHWM").
qint64 StatusKilobytes(qint64 pid, const QByteArray& field)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Another program writing a big file (2 GB, bounded) onto the file system.
class BigWriter
{
public:
    explicit BigWriter(const QString& path) : m_path(path)
    {
        m_dd.start(QStringLiteral("dd"),
                   {QStringLiteral("if=/dev/zero"), QStringLiteral("of=") + path,
                    QStringLiteral("bs=1M"), QStringLiteral("count=2048"),
                    QStringLiteral("status=none")});
        m_dd.waitForStarted(10000);
        // Let it build up dirty data first (256 MB), as a long copy would.
        QElapsedTimer clock;
        clock.start();
        while (QFileInfo(path).size() < (qint64(256) << 20) && clock.elapsed() < 20000)
            QThread::msleep(5);
    }
    ~BigWriter()
    {
        if (!m_dd.waitForFinished(120000))
            m_dd.kill();
        m_dd.waitForFinished(10000);
        QFile::remove(m_path);
        QProcess::execute(QStringLiteral("sync"), {});
    }
    BigWriter(const BigWriter&) = delete;
    BigWriter& operator=(const BigWriter&) = delete;

private:
    QString m_path;
    QProcess m_dd;
};

void PrintSpread(const char* what, const std::vector<double>& values, const char* goal,
                 double goalMs)
{
    const Spread spread = spreadOf(values);
    std::printf("%-58s over %2zu drops: min %5.0f ms, median %5.0f ms, max %5.0f ms (goal: %s <= "
                "%.0f ms)\n",
                what, values.size(), spread.min, spread.median,
                *std::max_element(values.begin(), values.end()), goal, goalMs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    for (const char* name : {"src", "out", "staging"})
        QDir().mkpath(root.filePath(QLatin1String(name)));
    const QString source = root.filePath(QStringLiteral("src"));
    const QString destination = root.filePath(QStringLiteral("out"));
    std::optional<bench::HiddenProgram> program(std::in_place, root.path(), source,
                                                QStringList{destination});
    if (!program->started()) {
        std::fprintf(stderr, "cannot start %s\n", PELORIX_BINARY);
        return 1;
    }
    const qint64 pid = program->processId();

    // Drops a file (written elsewhere, moved in); the milliseconds until it
    // arrives and until the source is gone, -1 when not within 20 s.
    struct Move {
        double arrived;
        double gone;
    };
    int dropped = 0;
    auto drop = [&] {
        const QString name = QStringLiteral("drop%1.dxf").arg(++dropped);
        const QString staging = root.filePath(QStringLiteral("staging/") + name);
        const QString inSource = source + QLatin1Char('/') + name;
        bench::writeFile(staging, "a small drawing");
        QElapsedTimer clock;
        clock.start();
        QFile::rename(staging, inSource);
        const double arrived =
            bench::waitForFile(destination + QLatin1Char('/') + name, clock, 20000);
        return Move{arrived, bench::waitForFile(inSource, clock, 20000, true)};
    };
    // A pause that ends at a random moment against the watcher's tick; also
    // lets the run after the deletion pass.
    QRandomGenerator random(20261218);
    auto pause = [&] { QThread::usleep(2500000 + random.bounded(1000000)); };
    // The watch opens on the program's first tick; a warm-up drop proves it
    // is open.
    QThread::msleep(1000);
    if (drop().gone < 0) {
        std::fprintf(stderr, "the warm-up file did not move\n");
        return 1;
    }
    pause();

    const qint64 cpuBefore = CpuNanoseconds(pid);
    QElapsedTimer wall;
    wall.start();
    QThread::sleep(kIdleSeconds);
    const double cpuShare =
        double(CpuNanoseconds(pid) - cpuBefore) / double(wall.nsecsElapsed()) * 100.0;
    const qint64 rss = StatusKilobytes(pid, "VmRSS");
    const qint64 peak = StatusKilobytes(pid, "VmHWM");
    std::printf("idle for %d s: processor %.3f %% of one core, resident %.1f MB (peak %.1f MB), "
                "%d cores\n",
                kIdleSeconds, cpuShare, double(rss) / 1024.0, double(peak) / 1024.0,
                QThread::idealThreadCount());

    std::vector<double> arrivals;
    std::vector<double> moves;
    for (int i = 0; i < kDrops; ++i) {
        const Move move = drop();
        if (move.gone < 0) {
            std::fprintf(stderr, "drop %d did not move\n", i + 1);
            return 1;
        }
        arrivals.push_back(move.arrived);
        moves.push_back(move.gone);
        pause();
    }
    PrintSpread("drop to arrival in the destination", arrivals, "each", kLatencyGoalMs);
    PrintSpread("drop to gone from the source (whole move)", moves, "median", kMoveGoalMs);
    const auto over = std::count_if(arrivals.begin(), arrivals.end(),
                                    [](double ms) { return ms > kLatencyGoalMs; });

    // The same under another writer, in pairs with a quiet drop.
    std::vector<double> quietMoves;
    std::vector<double> loadedMoves;
    const QString big = root.filePath(QStringLiteral("big-writer.bin"));
    auto quietDrop = [&] {
        quietMoves.push_back(drop().gone);
        pause();
    };
    auto loadedDrop = [&] {
        {
            BigWriter writer(big);
            loadedMoves.push_back(drop().gone);
        }
        pause();
    };
    bench::alternate(kLoadedPairs, quietDrop, loadedDrop);
    if (std::count(loadedMoves.begin(), loadedMoves.end(), -1.0) +
            std::count(quietMoves.begin(), quietMoves.end(), -1.0) >
        0) {
        std::fprintf(stderr, "a drop beside the writer did not move\n");
        return 1;
    }
    PrintSpread("whole move, quiet (paired with the next line)", quietMoves, "median", kMoveGoalMs);
    PrintSpread("whole move while dd writes 2 GB to the same file system", loadedMoves, "median",
                kLoadedMoveGoalMs);

    program.reset();
    const bool goals = cpuShare < 0.1 && rss < 40 * 1024 && over == 0 &&
                       spreadOf(moves).median <= kMoveGoalMs &&
                       spreadOf(loadedMoves).median <= kLoadedMoveGoalMs;
    std::printf("goals %s\n", goals ? "met" : "NOT met");
    return 0;
}
