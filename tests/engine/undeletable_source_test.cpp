// A source file that reached its destination but cannot be deleted is a
// failure: in the error list with its reason, in the log, and in the run's
// result, so the user learns why it will be copied again.
#include "copy_run_fixture.h"

#include "support/system_commands.h"

#include <QProcess>

namespace undeletable_source_test
{

using test_support::runCommand;
using test_support::runningAsRoot;
using test_support::ScratchMount;

const QByteArray kA = "contents of a\n";

// Builds one entry of the error list without the line break that goes before it. The reason's text
// comes from the engine, so the tests do not depend on its wording; "- D -" marks a deletion, "- W
// -" a failed copy.
QString deleteEntry(const CopyEngine& engine, int code, const QString& source)
{
    return text(engine.errorText(code)) + QStringLiteral("- D - ") + source;
}

TEST_F(CopyRunTest, SourceThatCannotBeDeletedIsRecordedWithItsReason)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "an immutable file and a read-only mount need root";
    struct Case {
        const char* name;
        int reason;
        // Makes src/a.dxf undeletable; answers false when the machine
        // cannot; undo makes it deletable again.
        std::function<bool()> make;
        // Also called when make has failed halfway, so it has to cope with a state that was never
        // fully set up.
        std::function<void()> undo;
    };
    // Lives outside the cases because the second one mounts in make and unmounts in undo. If the
    // test ends early, its destructor still runs.
    std::unique_ptr<ScratchMount> mount;
    const QString source = path("src/a.dxf");
    const Case cases[] = {
        {"immutable file", EPERM,
         [&] {
             return runCommand(QStringLiteral("chattr"), {QStringLiteral("+i"), source}) == 0;
         },
         [&] {
             runCommand(QStringLiteral("chattr"), {QStringLiteral("-i"), source});
         }},
        {"read-only source mount", EROFS,
         [&] {
             // The loop has already written a.dxf into the folder below. It would come to light
             // again after the unmount, so it goes before the mount covers it.
             QFile::remove(source);
             mount = std::make_unique<ScratchMount>(path("src"), QStringLiteral("size=1m"));
             if (!mount->mounted())
                 return false;
             // Has to happen between the mount and the remount: before, the file would be hidden;
             // after, the file system takes no writes.
             write(source, kA);
             return runCommand(QStringLiteral("mount"),
                               {QStringLiteral("-o"), QStringLiteral("remount,ro"), path("src")}) ==
                    0;
         },
         [&] { mount.reset(); }},
    };
    // Added once for both cases, as the engine keeps its destinations from run to run.
    engine.addDestination(enginePath(path("out")), "dxf");
    QStringList unavailable; // cases this machine's file systems cannot make
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the copy of the case before are removed, so what is checked below comes from
        // this run alone.
        QFile::remove(logPath());
        QFile::remove(path("out/a.dxf"));
        writeIn("src", QStringLiteral("a.dxf"), kA);
        if (!c.make()) {
            c.undo();
            unavailable << QString::fromUtf8(c.name);
            continue;
        }
        // The copy itself succeeds; the one failure is the deletion.
        EXPECT_EQ(engine.runCopy(), 1);
        EXPECT_EQ(engine.deletionFailureCount(), 1);
        // The whole report is compared, so in the second case an entry left from the first would
        // fail the test.
        EXPECT_EQ(text(engine.errorReport()),
                  QStringLiteral("\n") + deleteEntry(engine, c.reason, source));
        EXPECT_EQ(logText(), QStringLiteral("[DELETE - 17.12.2024 09:05]\n") + source +
                                 QStringLiteral("=wasn't deleted\n"));
        EXPECT_EQ(readIn("out", QStringLiteral("a.dxf")), kA);
        EXPECT_EQ(readIn("src", QStringLiteral("a.dxf")), kA);
        // Undone before the next round, which has to write src/a.dxf again.
        c.undo();
    }
    // Skips only at the end, after the cases this machine can make have been checked.
    if (!unavailable.isEmpty())
        GTEST_SKIP() << "not possible here: "
                     << unavailable.join(QStringLiteral(", ")).toStdString();
}

TEST_F(CopyRunTest, DeleteFailureHasASectionOfItsOwnBesideTheCopyFailures)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "an immutable file needs root";
    writeIn("src", QStringLiteral("a.dxf"), kA);
    writeIn("src", QStringLiteral("b.dxf"), kA);
    const QString source = path("src/a.dxf");
    if (runCommand(QStringLiteral("chattr"), {QStringLiteral("+i"), source}) != 0)
        GTEST_SKIP() << "this file system has no immutable files";
    // b.dxf cannot land in out: a folder holds its name.
    ASSERT_TRUE(QDir(path("out")).mkdir(QStringLiteral("b.dxf")));
    engine.addDestination(enginePath(path("out")), "dxf");
    const qint32 failures = engine.runCopy();
    // Made deletable before the checks, so whatever they find, the file does not stay behind
    // immutable.
    runCommand(QStringLiteral("chattr"), {QStringLiteral("-i"), source});
    // One failed copy, b.dxf, and one failed deletion, a.dxf.
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(engine.deletionFailureCount(), 1) << "the other one is a copy";
    EXPECT_EQ(logText(), QStringLiteral("[WHERE - 17.12.2024 09:05]\n") + path("out/b.dxf") +
                             QStringLiteral("=wasn't copy\n[DELETE - 17.12.2024 09:05]\n") +
                             source + QStringLiteral("=wasn't deleted\n"));
    // The failed copy of b.dxf stands before the failed deletion of a.dxf, in the report as in the
    // log.
    EXPECT_EQ(text(engine.errorReport()),
              QStringLiteral("\n") + text(engine.errorText(EISDIR)) + QStringLiteral("- W - ") +
                  path("out/b.dxf") + QStringLiteral("\n") + deleteEntry(engine, EPERM, source));
}

// Only the entry's own marker tells its kind: a failed copy whose name has
// a line that looks like a delete entry counts as a copy.
TEST_F(CopyRunTest, DeletionFailureCountGoesByTheEntrysOwnMarker)
{
    const QString name = QStringLiteral("x\n- D - y.dxf");
    writeIn("src", name, kA);
    ASSERT_TRUE(QDir(path("out")).mkdir(name)); // the copy cannot land
    engine.addDestination(enginePath(path("out")), "dxf");
    EXPECT_EQ(engine.runCopy(), 1);
    EXPECT_EQ(engine.deletionFailureCount(), 0);
    EXPECT_EQ(readIn("src", name), kA);
    // A run that records nothing leaves none to count.
    engine.clearDestinations();
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(engine.deletionFailureCount(), 0);
}

TEST_F(CopyRunTest, FileOfAnotherUserInAStickyFolderIsReportedToTheRunningUser)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "running the copy as another user needs root";
    // The run is made as nobody, in a shared folder (1777) where root's
    // file may be read but not removed.
    ASSERT_TRUE(QFile::setPermissions(root.path(), QFile::Permissions(0x7755)));
    const QString share = path("share");
    ASSERT_TRUE(QDir().mkpath(share));
    // Done with chmod because QFile::Permissions has no flag for the sticky bit. With that bit,
    // write access to the folder is not enough to remove another user's file.
    ASSERT_EQ(runCommand(QStringLiteral("chmod"), {QStringLiteral("1777"), share}), 0);
    // The run as nobody has to write its copy into out and its log into the log folder.
    ASSERT_EQ(
        runCommand(QStringLiteral("chmod"), {QStringLiteral("777"), path("out"), path("log")}), 0);
    const QString source = share + QStringLiteral("/a.dxf");
    write(source, kA);
    // The program is copied into the test's own folder, which nobody can enter, whatever the
    // permissions of the place it was built in.
    const QString helper = path("copy_run_once");
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELORIX_COPY_RUN_ONCE), helper));
    ASSERT_TRUE(QFile::setPermissions(helper, QFile::Permissions(0x7755)));

    QProcess run;
    // Only the child process changes user and group and drops the extra groups; the test stays
    // root and can look at everything afterwards.
    run.start(QStringLiteral("setpriv"),
              {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
               QStringLiteral("--clear-groups"), helper, logPath(), share, path("out"),
               QStringLiteral("dxf")});
    ASSERT_TRUE(run.waitForFinished(60000));
    // The program ends with 0 although a file failed; the number of failures is the first line of
    // its output.
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // The engine of this test has run no copy here and only supplies the text for EPERM.
    EXPECT_EQ(QString::fromLocal8Bit(run.readAllStandardOutput()),
              QStringLiteral("1\n") + deleteEntry(engine, EPERM, source) + QStringLiteral("\n"));
    // The other process writes the time of its own clock, so the date is matched by its form. The
    // path is escaped because its dots would otherwise match any character.
    EXPECT_TRUE(logText().contains(QRegularExpression(
        QStringLiteral("^\\[DELETE - \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d\\]\n") +
        QRegularExpression::escape(source) + QStringLiteral("=wasn't deleted\n$"))))
        << logText().toStdString();
    EXPECT_EQ(readIn("out", QStringLiteral("a.dxf")), kA);
    EXPECT_EQ(read(source), kA);
}

} // namespace undeletable_source_test
