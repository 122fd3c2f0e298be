// A hidden run of the real program without a display: its processor time
// and resident memory while it watches an idle folder for 10 s, and the
// time from dropping one small file into the source folder to its arrival
// in the destination, over 20 drops.
//
// Goals: under 0.1 % of one core and under 40 MB resident while idle; each
// drop within the settle window (1.25 s) plus 0.1 s.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

constexpr int kIdleSeconds = 10;
constexpr int kDrops = 20;
constexpr double kLatencyGoalMs = 1250 + 100;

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

bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Waits until path exists; the milliseconds it took, or -1 after timeoutMs.
double WaitForFile(const QString& path, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (QFile::exists(path))
            return double(clock.nsecsElapsed()) / 1e6;
        QThread::usleep(500);
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    for (const char* name : {"home", "config", "runtime", "src", "out", "staging"})
        QDir().mkpath(root.filePath(QLatin1String(name)));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString source = root.filePath(QStringLiteral("src"));
    const QString destination = root.filePath(QStringLiteral("out"));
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
    const qint64 pid = program.processId();

    // Drops a file (written elsewhere, moved in); the milliseconds until it
    // arrives, -1 when it does not within 10 s.
    int dropped = 0;
    auto drop = [&] {
        const QString name = QStringLiteral("drop%1.dxf").arg(++dropped);
        const QString staging = root.filePath(QStringLiteral("staging/") + name);
        WriteFile(staging, "a small drawing");
        QFile::rename(staging, source + QLatin1Char('/') + name);
        return WaitForFile(destination + QLatin1Char('/') + name, 10000);
    };
    // The watch opens on the program's first tick; a warm-up drop proves it
    // is open, and the pause lets the run after the deletion pass.
    QThread::msleep(1000);
    if (drop() < 0) {
        std::fprintf(stderr, "the warm-up file did not arrive\n");
        return 1;
    }
    QThread::msleep(2500);

    const qint64 cpuBefore = CpuNanoseconds(pid);
    QElapsedTimer wall;
    wall.start();
    QThread::sleep(kIdleSeconds);
    const double cpuShare =
        double(CpuNanoseconds(pid) - cpuBefore) / double(wall.nsecsElapsed()) * 100.0;
    const qint64 rss = StatusKilobytes(pid, "VmRSS");
    const qint64 peak = StatusKilobytes(pid, "VmHWM");
    std::printf("idle for %d s: processor %.3f %% of one core, resident %.1f MB (peak %.1f MB)\n",
                kIdleSeconds, cpuShare, double(rss) / 1024.0, double(peak) / 1024.0);

    std::vector<double> latencies;
    for (int i = 0; i < kDrops; ++i) {
        const double ms = drop();
        if (ms < 0) {
            std::fprintf(stderr, "drop %d did not arrive\n", i + 1);
            return 1;
        }
        latencies.push_back(ms);
        QThread::msleep(2500); // idle again: the run after the deletion passes
    }
    std::sort(latencies.begin(), latencies.end());
    const auto over = std::count_if(latencies.begin(), latencies.end(),
                                    [](double ms) { return ms > kLatencyGoalMs; });
    std::printf("drop to arrival over %d drops: min %.0f ms, median %.0f ms, max %.0f ms; "
                "%d over %.0f ms\n",
                kDrops, latencies.front(), latencies[latencies.size() / 2], latencies.back(),
                int(over), kLatencyGoalMs);

    program.terminate();
    program.waitForFinished(10000);
    const bool goals = cpuShare < 0.1 && rss < 40 * 1024 && over == 0;
    std::printf("goals %s\n", goals ? "met" : "NOT met");
    return 0;
}
