// Copies into different folders are made on threads of their own, and
// each file's backup copy once, before its destination copies. The outcome
// is still the one a run on one thread gives: the same files land, the
// same failures are recorded in the same order (in the error list and in
// the log), and the same sources go. And another thread can follow the run
// as it goes.
#include "copy_run_fixture.h"

#include "support/system_commands.h"
#include "support/wait_until.h"

#include <QDir>
#include <QProcess>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace concurrent_run_test
{

using test_support::runningAsRoot;
using test_support::ScratchMount;

// A source file; size 0: it holds its own name.
struct Source {
    const char* name;
    qint64 size = 0;
};

// A recorded failure: "W" a destination copy, "B" a backup copy; copy is
// the copy's path below the case's folder.
struct Failure {
    const char* marker;
    const char* copy;
    int reason;
};

struct Landed {
    const char* folder;
    QStringList names;
};

struct RunCase {
    const char* name;
    std::vector<Source> files;
    // Folder (below the case's folder) and extension. Folders whose names
    // start with "missing" or "nobak" are not made.
    std::vector<std::pair<const char*, const char*>> destinations;
    const char* backup; // nullptr: no backup
    // What the run on one thread gives.
    std::vector<Landed> landed;
    QStringList sourcesLeft;
    std::vector<Failure> failures;
    // The log's lines: a section by its name ("WHERE"), a line by its path.
    QStringList log;
};

const QString kStamp = QStringLiteral(" - 17.12.2024 09:05]");

class ConcurrentRunTest : public CopyRunTest
{
protected:
    QByteArray dataOf(const Source& file) const
    {
        if (file.size == 0)
            return QByteArray(file.name);
        QByteArray data(file.size, Qt::Uninitialized);
        for (qint64 i = 0; i < file.size; ++i)
            data[i] = char((i * 131 + 7) & 0xff);
        return data;
    }

    // Runs the case in a folder of its own below base (made by the test,
    // with any mounts it needs) and compares the outcome with the case's.
    void expectOutcome(const RunCase& c, const QString& base)
    {
        const auto at = [&](const QString& relative) { return base + QLatin1Char('/') + relative; };
        const auto made = [](const char* folder) {
            const QString name = QString::fromUtf8(folder);
            return !name.startsWith(QStringLiteral("missing")) &&
                   !name.startsWith(QStringLiteral("nobak"));
        };
        ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("src"))));
        for (const Source& file : c.files)
            write(at(QStringLiteral("src/") + QString::fromUtf8(file.name)), dataOf(file));
        engine.clearDestinations();
        for (const auto& [folder, extension] : c.destinations) {
            if (made(folder)) {
                ASSERT_TRUE(QDir().mkpath(at(QString::fromUtf8(folder))));
            }
            engine.addDestination(enginePath(at(QString::fromUtf8(folder))), extension);
        }
        engine.setBackupSwitch(c.backup ? 1 : 0);
        engine.setBackupFolder(c.backup ? enginePath(at(QString::fromUtf8(c.backup)))
                                        : std::filesystem::path());
        if (c.backup && made(c.backup)) {
            ASSERT_TRUE(QDir().mkpath(at(QString::fromUtf8(c.backup))));
        }
        engine.setSourceFolder(enginePath(at(QStringLiteral("src"))));
        const QString log = at(QStringLiteral("LogError.ini"));
        engine.setErrorLogPath(enginePath(log));

        EXPECT_EQ(engine.runCopy(), std::int32_t(c.failures.size()));

        for (const Landed& folder : c.landed) {
            SCOPED_TRACE(folder.folder);
            const QString path = at(QString::fromUtf8(folder.folder));
            EXPECT_EQ(namesIn(path), folder.names);
            for (const Source& file : c.files) {
                const QString name = QString::fromUtf8(file.name);
                if (folder.names.contains(name)) {
                    EXPECT_EQ(read(path + QLatin1Char('/') + name), dataOf(file)) << file.name;
                }
            }
        }
        EXPECT_EQ(namesIn(at(QStringLiteral("src"))), c.sourcesLeft);
        QString report;
        for (const Failure& failure : c.failures)
            report += QStringLiteral("\n") + text(engine.errorText(failure.reason)) +
                      QStringLiteral("- ") + QString::fromUtf8(failure.marker) +
                      QStringLiteral(" - ") + at(QString::fromUtf8(failure.copy));
        EXPECT_EQ(text(engine.errorReport()), report);
        QString lines;
        for (const QString& line : c.log)
            lines += line.contains(QLatin1Char('/'))
                         ? at(line) + QStringLiteral("=wasn't copy\n")
                         : QLatin1Char('[') + line + kStamp + QLatin1Char('\n');
        EXPECT_EQ(c.log.isEmpty() ? QString() : QString::fromUtf8(read(log)), lines);
    }
};

TEST_F(ConcurrentRunTest, TheOutcomeIsTheOneOfARunOnOneThread)
{
    const QStringList ab = {QStringLiteral("a.dxf"), QStringLiteral("b.dxf")};
    const std::vector<Failure> missingAB = {{"W", "missing/a.dxf", ENOENT},
                                            {"W", "missing/b.dxf", ENOENT}};
    const QStringList missingLog = {QStringLiteral("WHERE"), QStringLiteral("missing/a.dxf"),
                                    QStringLiteral("missing/b.dxf")};
    const RunCase cases[] = {
        {"all succeed",
         {{"a.dxf"}, {"b.dxf"}, {"c.pdf"}},
         {{"out1", "dxf"}, {"out2", "dxf"}, {"out3", "pdf"}},
         "bak",
         {{"out1", ab},
          {"out2", ab},
          {"out3", {QStringLiteral("c.pdf")}},
          {"bak", ab + QStringList{QStringLiteral("c.pdf")}}},
         {},
         {},
         {}},
        // A copy that failed before any landed keeps the source; the other
        // folders still get theirs.
        {"the first destination missing",
         {{"a.dxf"}, {"b.dxf"}},
         {{"missing", "dxf"}, {"out1", "dxf"}, {"out2", "dxf"}},
         "bak",
         {{"out1", ab}, {"out2", ab}, {"bak", ab}},
         ab,
         missingAB,
         missingLog},
        {"a middle destination missing",
         {{"a.dxf"}, {"b.dxf"}},
         {{"out1", "dxf"}, {"missing", "dxf"}, {"out2", "dxf"}},
         nullptr,
         {{"out1", ab}, {"out2", ab}},
         {},
         missingAB,
         missingLog},
        {"the last destination missing",
         {{"a.dxf"}, {"b.dxf"}},
         {{"out1", "dxf"}, {"out2", "dxf"}, {"missing", "dxf"}},
         "bak",
         {{"out1", ab}, {"out2", ab}, {"bak", ab}},
         {},
         missingAB,
         missingLog},
        // Each file's backup copy is made once; its failure stops every
        // copy it comes before and is recorded for each of them, in the
        // order of the destinations; the log has each path once a minute.
        {"a failing backup",
         {{"a.dxf"}, {"b.dxf"}},
         {{"out1", "dxf"}, {"out2", "dxf"}},
         "nobak",
         {{"out1", {}}, {"out2", {}}},
         ab,
         {{"B", "nobak/a.dxf", ENOENT},
          {"B", "nobak/b.dxf", ENOENT},
          {"B", "nobak/a.dxf", ENOENT},
          {"B", "nobak/b.dxf", ENOENT}},
         {QStringLiteral("BACKUP"), QStringLiteral("nobak/a.dxf"), QStringLiteral("nobak/b.dxf")}},
        // Two extensions bound to one folder, and one more text naming it:
        // the copy through it replaces the run's own copy of that source.
        {"destinations that are one folder",
         {{"a.dxf"}, {"c.pdf"}},
         {{"out1", "dxf"}, {"out1", "pdf"}, {"out1/", "dxf"}},
         "bak",
         {{"out1", {QStringLiteral("a.dxf"), QStringLiteral("c.pdf")}},
          {"bak", {QStringLiteral("a.dxf"), QStringLiteral("c.pdf")}}},
         {},
         {},
         {}},
        // "DXF" lists a.dxf a second time: both listings are copied, each
        // one's failure recorded; the file goes once.
        {"a file listed twice through two patterns",
         {{"a.dxf"}},
         {{"out1", "dxf"}, {"missing", "DXF"}},
         nullptr,
         {{"out1", {QStringLiteral("a.dxf")}}},
         {},
         {{"W", "missing/a.dxf", ENOENT}, {"W", "missing/a.dxf", ENOENT}},
         {QStringLiteral("WHERE"), QStringLiteral("missing/a.dxf")}},
    };
    // Threads meet in another order each time: every case runs a few times.
    int round = 0;
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (const RunCase& c : cases) {
            SCOPED_TRACE(c.name);
            expectOutcome(c, path(QStringLiteral("case%1").arg(round++)));
        }
    }
}

TEST_F(ConcurrentRunTest, ADestinationThatFillsUpIsTheOnlyOneThatFails)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const QString base = path("case");
    ScratchMount full(base + QStringLiteral("/full"), QStringLiteral("size=64k"));
    ASSERT_TRUE(full.mounted());
    const QStringList both = {QStringLiteral("big.dxf"), QStringLiteral("small.dxf")};
    const RunCase fillsUp = {
        "a destination that fills up",
        {{"big.dxf", 512 * 1024}, {"small.dxf", 1024}},
        {{"full", "dxf"}, {"out1", "dxf"}},
        "bak",
        {{"full", {QStringLiteral("small.dxf")}}, {"out1", both}, {"bak", both}},
        {QStringLiteral("big.dxf")},
        {{"W", "full/big.dxf", ENOSPC}},
        {QStringLiteral("WHERE"), QStringLiteral("full/big.dxf")},
    };
    expectOutcome(fillsUp, base);
    EXPECT_TRUE(leftovers(base + QStringLiteral("/full")).isEmpty());
}

TEST_F(ConcurrentRunTest, ManyFilesIntoSeveralFoldersLandOnceEachAndFailInFileOrder)
{
    // Enough files that the threads of the four folders and the backup
    // overlap; the missing folder's failures come in file order, after
    // out1's copies let every source go.
    const int count = 300;
    RunCase many = {"many files",
                    {},
                    {{"out1", "dxf"}, {"missing", "dxf"}, {"out2", "dxf"}},
                    "bak",
                    {},
                    {},
                    {},
                    {QStringLiteral("WHERE")}};
    std::vector<QByteArray> names;
    QStringList all;
    for (int i = 0; i < count; ++i) {
        names.push_back(QStringLiteral("n%1.dxf").arg(i, 3, 10, QLatin1Char('0')).toUtf8());
        all << QString::fromUtf8(names.back());
    }
    std::vector<QByteArray> failed;
    for (const QByteArray& name : names) {
        many.files.push_back({name.constData()});
        failed.push_back("missing/" + name);
    }
    for (const QByteArray& copy : failed) {
        many.failures.push_back({"W", copy.constData(), ENOENT});
        many.log << QString::fromUtf8(copy);
    }
    many.landed = {{"out1", all}, {"out2", all}, {"bak", all}};
    expectOutcome(many, path("case"));
}

TEST_F(ConcurrentRunTest, WithoutLeasesTheOutcomeIsTheSame)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "running the copy as another user needs root";
    // As nobody, the run may delete root's files in a shared folder but
    // takes no lease on them: every delete asks the file system afresh.
    ASSERT_TRUE(QFile::setPermissions(root.path(), QFile::Permissions(0x7755)));
    const QString share = path("share");
    ASSERT_TRUE(QDir().mkpath(share));
    ASSERT_TRUE(QDir().mkpath(path("out2")));
    for (const char* folder : {"share", "out", "out2", "log"})
        ASSERT_EQ(test_support::runCommand(QStringLiteral("chmod"),
                                           {QStringLiteral("777"), path(folder)}),
                  0);
    const QStringList names = {QStringLiteral("a.dxf"), QStringLiteral("b.dxf"),
                               QStringLiteral("c.dxf")};
    for (const QString& name : names)
        write(share + QLatin1Char('/') + name, name.toUtf8());
    const QString helper = path("copy_run_once");
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELORIX_COPY_RUN_ONCE), helper));
    ASSERT_TRUE(QFile::setPermissions(helper, QFile::Permissions(0x7755)));

    QProcess run;
    run.start(QStringLiteral("setpriv"),
              {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
               QStringLiteral("--clear-groups"), helper, logPath(), share, path("out"),
               QStringLiteral("dxf"), path("missing"), QStringLiteral("dxf"), path("out2"),
               QStringLiteral("dxf")});
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    QString expected = QStringLiteral("3");
    for (const QString& name : names)
        expected += QStringLiteral("\n") + text(engine.errorText(ENOENT)) +
                    QStringLiteral("- W - ") + path("missing/") + name;
    EXPECT_EQ(QString::fromLocal8Bit(run.readAllStandardOutput()), expected + QLatin1Char('\n'));
    EXPECT_EQ(namesIn("out"), names);
    EXPECT_EQ(namesIn("out2"), names);
    EXPECT_TRUE(namesIn(share).isEmpty());
    for (const QString& name : names)
        EXPECT_EQ(readIn("out2", name), name.toUtf8());
}

TEST_F(ConcurrentRunTest, ProgressGrowsAsTheRunGoesAndEndsWithTheLastFile)
{
    // Big enough that a run takes a while; the run goes on a thread of its
    // own, as the window runs it, and the test reads its progress.
    const qint64 size = 24 * 1024 * 1024;
    const QStringList names = {QStringLiteral("a.dxf"), QStringLiteral("b.dxf"),
                               QStringLiteral("c.dxf")};
    for (const QString& name : names)
        writeIn("src", name, QByteArray(size, 'p'));
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("out2")));
    engine.addDestination(enginePath(path("out")), "dxf");
    engine.addDestination(enginePath(path("out2")), "dxf");
    engine.setBackupFolder(enginePath(path("bak")));
    engine.setBackupSwitch(1);
    const std::uint64_t total = std::uint64_t(size) * 3; // backup and two destinations

    std::atomic<bool> done = false;
    std::int32_t failures = -1;
    std::thread run([&] {
        failures = engine.runCopy();
        done = true;
    });
    std::vector<RunProgress> seen;
    bool sawItRunning = false;
    while (!done) {
        sawItRunning = sawItRunning || engine.isRunning();
        seen.push_back(engine.progress());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    run.join();
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(sawItRunning || !seen.empty());
    EXPECT_FALSE(engine.isRunning());

    for (std::size_t i = 1; i < seen.size(); ++i) {
        const RunProgress& before = seen[i - 1];
        const RunProgress& now = seen[i];
        EXPECT_GE(now.fileNumber, before.fileNumber);
        if (now.fileNumber == before.fileNumber && now.fileNumber > 0) {
            EXPECT_EQ(now.file, before.file);
            EXPECT_GE(now.bytesDone, before.bytesDone);
        }
        if (now.fileNumber > 0) {
            EXPECT_TRUE(names.contains(text(now.file))) << text(now.file).toStdString();
            EXPECT_EQ(now.fileCount, 3);
            EXPECT_EQ(now.bytesTotal, total);
            EXPECT_LE(now.bytesDone, now.bytesTotal);
        }
    }
    const RunProgress last = engine.progress();
    EXPECT_EQ(text(last.file), QStringLiteral("c.dxf"));
    EXPECT_EQ(last.fileNumber, 3);
    EXPECT_EQ(last.fileCount, 3);
    EXPECT_EQ(last.bytesTotal, total);
    EXPECT_EQ(last.bytesDone, total);
    EXPECT_TRUE(namesIn("src").isEmpty());
}

} // namespace concurrent_run_test
