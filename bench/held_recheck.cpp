// What files held by a writer cost while the program waits for them: a
// hidden run of the real program without a display, on a machine brought
// up to about 1,200 processes, while a writer holds 1 and then 10 files of
// a bound extension open for writing in the source folder (written once,
// so that the program knows them as being written and holds them back);
// its processor time over a window of 20 s, beside the same window with
// nothing held, the two sides taking turns at going first.
//   (a) the writer is of the program's own user;
//   (b) only as root: the program runs as an unprivileged user and the
//       writer as nobody, so /proc does not show the writer and no read
//       lease can be taken on its files.
// The idle processes belong to the program's user, so that the program may
// look at every one of them in /proc, as it would at a busy user's own.
//
// Goal: held files cost under 0.5 % of one core.
//
// Options: --runs N (3) windows per side, --seconds S (20) per window,
// --processes N (1200) on the machine, --program PATH (this build's
// pelorix) to measure another build.

#include "held_recheck_processes.h"
#include "notify_socket.h"
#include "stats.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

using held_recheck::Account;

namespace
{

constexpr double kGoalPercent = 0.5;
// The program's user in case (b): unprivileged, and not nobody (the writer).
constexpr uid_t kProgramUid = 61234;
constexpr int kPatienceMs = 30000;
// After a move, the program may make one more copy run for its own delete:
// each window starts after it.
constexpr int kQuietMs = 3000;

struct Options {
    int runs = 3;
    double seconds = 20;
    int processes = 1200;
    QString program = QStringLiteral(PELORIX_BINARY);
};

std::optional<Options> ParseOptions(const QStringList& arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        if (i + 1 >= arguments.size())
            return std::nullopt;
        const QString& value = arguments[++i];
        bool ok = true;
        if (name == QLatin1String("--runs"))
            options.runs = value.toInt(&ok);
        else if (name == QLatin1String("--seconds"))
            options.seconds = value.toDouble(&ok);
        else if (name == QLatin1String("--processes"))
            options.processes = value.toInt(&ok);
        else if (name == QLatin1String("--program"))
            options.program = value;
        else
            ok = false;
        if (!ok || options.runs < 1 || options.seconds <= 0)
            return std::nullopt;
    }
    return options;
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Processes on the machine, as /proc lists them (threads are not listed).
int CountProcesses()
{
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    return int(std::count_if(names.begin(), names.end(), [](const QString& name) {
        bool number = false;
        name.toUInt(&number);
        return number;
    }));
}

// The mappings of this program, which the idle processes share.
int CountMappings()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? int(maps.readAll().count('\n')) : 0;
}

// User and system time of the whole process (threads that ended count
// too), in clock ticks; -1 when it is gone.
qint64 CpuTicks(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command name, which may hold spaces and ")":
    // state is the first, utime the 12th and stime the 13th.
    const QByteArray line = file.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13 || fields[0] == "Z")
        return -1;
    return fields[11].toLongLong() + fields[12].toLongLong();
}

// Folders, a complete configuration (extension dxf bound to one
// destination) and the readiness socket, owned by the program's user.
class Fixture
{
public:
    explicit Fixture(const Account& program)
    {
        for (const char* name : {"home", "config", "runtime", "state", "src", "out", "staging"})
            QDir().mkpath(path(QLatin1String(name)));
        QFile::setPermissions(path(QStringLiteral("runtime")), QFileDevice::ReadOwner |
                                                                   QFileDevice::WriteOwner |
                                                                   QFileDevice::ExeOwner);
        const QString store = path(QStringLiteral("config/RZ.ini"));
        m_socket = std::make_unique<e2e_test::NotifySocket>(
            QFile::encodeName(path(QStringLiteral("notify"))));
        m_ok = m_root.isValid() && m_socket->ok() &&
               WriteFile(store, "[RZQOLM]\nfrom=" + source().toUtf8() +
                                    "\nbackupenable=0\nListCountExtension=1\nListExtension1=dxf\n"
                                    "ListCountDir=1\nListDir1=" +
                                    destination().toUtf8() + "\nListDirExtension1=dxf\n");
        // Any writer may create files in the source folder.
        QFile::setPermissions(source(), QFileDevice::Permissions(0x7777));
        if (!program.change)
            return;
        QFile::setPermissions(m_root.path(), QFileDevice::Permissions(0x7755));
        QFile::setPermissions(path(QStringLiteral("notify")), QFileDevice::Permissions(0x7777));
        for (const char* name :
             {"home", "config", "runtime", "state", "src", "out", "config/RZ.ini"})
            m_ok = m_ok && ::chown(QFile::encodeName(path(QLatin1String(name))).constData(),
                                   program.uid, program.gid) == 0;
    }

    bool ok() const { return m_ok; }
    QString path(const QString& name) const { return m_root.filePath(name); }
    QString source() const { return path(QStringLiteral("src")); }
    QString destination() const { return path(QStringLiteral("out")); }
    e2e_test::NotifySocket& readiness() const { return *m_socket; }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
        env.insert(QStringLiteral("XDG_STATE_HOME"), path(QStringLiteral("state")));
        env.insert(QStringLiteral("NOTIFY_SOCKET"), QFile::decodeName(m_socket->address()));
        return env;
    }

private:
    QTemporaryDir m_root;
    std::unique_ptr<e2e_test::NotifySocket> m_socket;
    bool m_ok = false;
};

// `pelorix /h` started through setpriv, which makes it end with the
// benchmark (and, in case (b), run as the program's user).
class ProgramRun
{
public:
    ProgramRun(const QString& binary, const Fixture& fixture, const Account& account)
    {
        QStringList arguments = {QStringLiteral("--pdeathsig"), QStringLiteral("TERM")};
        if (account.change)
            arguments << QStringLiteral("--reuid=%1").arg(account.uid)
                      << QStringLiteral("--regid=%1").arg(account.gid)
                      << QStringLiteral("--clear-groups");
        arguments << binary << QStringLiteral("/h");
        m_process.setProcessEnvironment(fixture.environment());
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QStringLiteral("setpriv"), arguments);
        m_ready = m_process.waitForStarted(kPatienceMs) &&
                  fixture.readiness().waitFor(m_process.processId(), "READY=1", kPatienceMs);
    }
    ~ProgramRun()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // It said READY=1: it watches the source folder.
    bool ready() const { return m_ready; }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    bool m_ready = false;
};

struct Window {
    double percent = -1; // of one core; -1 when the program was gone
    int processes = 0;
};

Window MeasureWindow(qint64 pid, double seconds)
{
    Window window;
    window.processes = CountProcesses();
    const qint64 before = CpuTicks(pid);
    QElapsedTimer wall;
    wall.start();
    QThread::usleep((unsigned long)(seconds * 1e6));
    const qint64 after = CpuTicks(pid);
    if (before >= 0 && after >= 0)
        window.percent = double(after - before) / double(::sysconf(_SC_CLK_TCK)) /
                         (double(wall.nsecsElapsed()) / 1e9) * 100.0;
    return window;
}

// One row of the table: a user case with a number of held files.
struct Row {
    std::string label;
    int files = 0;
    std::vector<double> held;
    std::vector<double> idle;
    int fewestProcesses = 0;
    int mostProcesses = 0;
};

struct UserCase {
    std::string label;
    Account program;
    Account writer;
};

class CaseRunner
{
public:
    CaseRunner(const Options& options, const UserCase& users, const Fixture& fixture,
               const ProgramRun& program)
        : m_options(options), m_users(users), m_fixture(fixture), m_program(program)
    {
    }

    // Every window of one row; false (with the reason on standard error)
    // when the program did not behave as the measurement needs.
    bool measure(Row& row)
    {
        for (int run = 0; run < m_options.runs; ++run) {
            const bool heldFirst = run % 2 == 0;
            for (const bool held : {heldFirst, !heldFirst}) {
                const std::optional<Window> window =
                    held ? heldWindow(row.files, run) : idleWindow();
                if (!window)
                    return false;
                (held ? row.held : row.idle).push_back(window->percent);
                row.fewestProcesses = row.fewestProcesses
                                          ? std::min(row.fewestProcesses, window->processes)
                                          : window->processes;
                row.mostProcesses = std::max(row.mostProcesses, window->processes);
                std::printf("  %s, %2d file(s), run %d, %-4s: %7.3f %% of one core, %d processes\n",
                            m_users.label.c_str(), row.files, run + 1, held ? "held" : "idle",
                            window->percent, window->processes);
                std::fflush(stdout);
            }
        }
        return true;
    }

private:
    std::optional<Window> idleWindow() const
    {
        const Window window = MeasureWindow(m_program.pid(), m_options.seconds);
        if (window.percent < 0)
            return fail("the program ended");
        return window;
    }

    std::optional<Window> heldWindow(int files, int run)
    {
        std::vector<QString> names;
        std::vector<std::string> paths;
        for (int k = 0; k < files; ++k) {
            names.push_back(QStringLiteral("held-%1-%2-%3.dxf").arg(files).arg(run).arg(k));
            paths.push_back(QFile::encodeName(inSource(names.back())).toStdString());
        }
        held_recheck::HeldWriter writer(paths, m_users.writer);
        if (!writer.ready())
            return fail("the writer could not open and write its files");
        // A copy run after the writes: the program has asked about every
        // held file and holds it back.
        if (!moveMarker())
            return fail("a marker file dropped beside the held files did not move");
        if (!allWaiting(names))
            return fail("a held file moved while its writer held it open");
        QThread::msleep(kQuietMs);
        const Window window = MeasureWindow(m_program.pid(), m_options.seconds);
        if (window.percent < 0)
            return fail("the program ended");
        if (!allWaiting(names))
            return fail("a held file moved while its writer held it open");
        writer.release();
        // They move once the writer is done: the program was waiting.
        if (!WaitUntil([&] { return allMoved(names); }, kPatienceMs))
            return fail("the held files did not move after their writer closed them");
        QThread::msleep(kQuietMs);
        return window;
    }

    QString inSource(const QString& name) const
    {
        return m_fixture.source() + QLatin1Char('/') + name;
    }
    bool inDestination(const QString& name) const
    {
        return QFile::exists(m_fixture.destination() + QLatin1Char('/') + name);
    }
    bool allWaiting(const std::vector<QString>& names) const
    {
        return std::all_of(names.begin(), names.end(), [&](const QString& name) {
            return QFile::exists(inSource(name)) && !inDestination(name);
        });
    }
    bool allMoved(const std::vector<QString>& names) const
    {
        return std::all_of(names.begin(), names.end(), [&](const QString& name) {
            return !QFile::exists(inSource(name)) && inDestination(name);
        });
    }
    // Drops a small finished file (written elsewhere, moved in) and waits
    // until the program has moved it.
    bool moveMarker()
    {
        const QString name = QStringLiteral("marker-%1.dxf").arg(++m_markers);
        const QString staging = m_fixture.path(QStringLiteral("staging/") + name);
        return WriteFile(staging, "a finished drawing") && QFile::rename(staging, inSource(name)) &&
               WaitUntil([&] { return !QFile::exists(inSource(name)) && inDestination(name); },
                         kPatienceMs);
    }
    std::nullopt_t fail(const char* why) const
    {
        std::fprintf(stderr, "%s: %s\n", m_users.label.c_str(), why);
        return std::nullopt;
    }

    const Options& m_options;
    const UserCase& m_users;
    const Fixture& m_fixture;
    const ProgramRun& m_program;
    int m_markers = 0;
};

// Both rows of a user case, with its own idle processes, folders and run
// of the program; false when it could not be measured.
bool MeasureUserCase(const Options& options, const UserCase& users, std::vector<Row>& rows)
{
    const int missing = std::max(0, options.processes - CountProcesses());
    const held_recheck::IdleCrowd crowd(missing, users.program);
    if (crowd.ready() < missing)
        std::fprintf(stderr, "%s: only %d of %d idle processes started\n", users.label.c_str(),
                     std::max(0, crowd.ready()), missing);
    std::printf("%s: %d idle processes started, each with %d mappings and stdio on /dev/null\n",
                users.label.c_str(), std::max(0, crowd.ready()), CountMappings());
    const Fixture fixture(users.program);
    if (!fixture.ok()) {
        std::fprintf(stderr, "%s: cannot make the folders and the configuration\n",
                     users.label.c_str());
        return false;
    }
    const ProgramRun program(options.program, fixture, users.program);
    if (!program.ready()) {
        std::fprintf(stderr, "%s: %s did not say READY=1\n", users.label.c_str(),
                     qPrintable(options.program));
        return false;
    }
    CaseRunner runner(options, users, fixture, program);
    for (const int files : {1, 10}) {
        Row row{users.label, files, {}, {}, 0, 0};
        if (!runner.measure(row))
            return false;
        rows.push_back(row);
    }
    return true;
}

Account UserAccount(const char* userName, const char* groupName, uid_t fallbackUid,
                    gid_t fallbackGid)
{
    const passwd* user = ::getpwnam(userName);
    const group* userGroup = ::getgrnam(groupName);
    return {true, user ? user->pw_uid : fallbackUid, userGroup ? userGroup->gr_gid : fallbackGid};
}

void PrintTable(const std::vector<Row>& rows, const Options& options)
{
    std::printf("\nheld files and the program's processor time, %d windows of %.0f s per side "
                "(held and idle taking turns at going first), %d cores:\n",
                options.runs, options.seconds, QThread::idealThreadCount());
    std::printf("%-46s %5s  %-22s  %-22s  %-8s %-10s %s\n", "case", "files", "held: min / median",
                "idle: min / median", "goal", "", "processes");
    bool met = true;
    for (const Row& row : rows) {
        const Spread held = spreadOf(row.held);
        const Spread idle = spreadOf(row.idle);
        const bool rowMet = held.median < kGoalPercent;
        met = met && rowMet;
        std::printf("%-46s %5d  %7.3f / %7.3f %%     %7.3f / %7.3f %%     < %.1f %%  %-10s %d-%d\n",
                    row.label.c_str(), row.files, held.min, held.median, idle.min, idle.median,
                    kGoalPercent, rowMet ? "met" : "NOT met", row.fewestProcesses,
                    row.mostProcesses);
    }
    std::printf("goal %s\n", met ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<Options> options = ParseOptions(app.arguments());
    if (!options) {
        std::fprintf(stderr,
                     "usage: %s [--runs N] [--seconds S] [--processes N] [--program PATH]\n",
                     argv[0]);
        return 2;
    }
    std::vector<UserCase> cases = {{"(a) writer of the program's own user", {}, {}}};
    if (::geteuid() == 0)
        cases.push_back({"(b) program as uid " + std::to_string(kProgramUid) + ", writer nobody",
                         {true, kProgramUid, kProgramUid},
                         UserAccount("nobody", "nogroup", 65534, 65534)});
    else
        std::printf("case (b) needs root (it runs the program and the writer as other users)\n");

    std::vector<Row> rows;
    for (const UserCase& users : cases) {
        if (!MeasureUserCase(*options, users, rows))
            return 1;
    }
    PrintTable(rows, *options);
    return 0;
}
