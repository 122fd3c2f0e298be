// Bad input and faults on real files: in each case the run ends, the
// failure is recorded with its reason, and no file is lost.
#include "copy_run_fixture.h"
#include "support/lease_breaking.h"
#include "support/wait_until.h"
#include "support/writer_process.h"

#include "support/failing_flush_mount.h"
#include "support/system_commands.h"

namespace faults_test
{

using test_support::runCommand;
using test_support::runningAsRoot;
using test_support::ScratchMount;
using test_support::ShellChild;

const QByteArray kA = "contents of a\n";

// Each special entry ends in .dxf, so it matches the destination's extension and is refused for
// what it is, not for its name. Every refusal counts as a failure of its own, and plain.dxf still
// moves in the same run.
TEST_F(CopyRunTest, EntriesThatAreNoRegularFilesAreRefused)
{
    // The link below points here, and the last check reads this file again: a run that followed
    // the link to write or delete would show up in its contents.
    write(path("outside.txt"), "secret outside the drop folder");
    ASSERT_TRUE(QFile::link(path("outside.txt"), path("src/link.dxf")));
    ASSERT_EQ(runCommand(QStringLiteral("mkfifo"), {path("src/pipe.dxf")}), 0);
    ASSERT_TRUE(QDir(path("src")).mkdir(QStringLiteral("old.dxf")));
    // A device node needs root; without it the device case is left out.
    const bool device =
        runningAsRoot() &&
        runCommand(QStringLiteral("mknod"), {path("src/device.dxf"), QStringLiteral("c"),
                                             QStringLiteral("1"), QStringLiteral("3")}) == 0;
    writeIn("src", QStringLiteral("plain.dxf"), kA);
    engine.addDestination(enginePath(path("out")), "dxf");

    // Link, pipe and folder make three failures, and the device node, where it could be made, a
    // fourth.
    EXPECT_EQ(engine.runCopy(), device ? 4 : 3);
    EXPECT_EQ(namesIn("out"), QStringList{QStringLiteral("plain.dxf")});
    // namesIn sorts by name, so this list has to be in the same order; device.dxf sorts before
    // link.dxf and is therefore prepended.
    QStringList kept = {QStringLiteral("link.dxf"), QStringLiteral("old.dxf"),
                        QStringLiteral("pipe.dxf")};
    if (device)
        kept.prepend(QStringLiteral("device.dxf"));
    EXPECT_EQ(namesIn("src"), kept);
    const QString list = text(engine.errorReport());
    struct Case {
        const char* name;
        QString reason;
    };
    // The folder's reason is the system's own text for EISDIR, trimmed because the error text ends
    // with a line break that the pattern below matches itself.
    const Case cases[] = {
        {"link.dxf", QStringLiteral("symbolic link")},
        {"pipe.dxf", QStringLiteral("named pipe")},
        {"old.dxf", text(engine.errorText(EISDIR)).trimmed()},
        {"device.dxf", QStringLiteral("device")},
    };
    for (const Case& c : cases) {
        if (!device && qstrcmp(c.name, "device.dxf") == 0)
            continue;
        const QString entry = c.reason;
        // The reason may be followed by more text on its line, but [^\n]* cannot cross into the
        // next line. The match therefore ties each reason to its own target path and not to a
        // neighbour's. Names and paths are escaped because their dots would otherwise match any
        // character.
        EXPECT_TRUE(list.contains(QRegularExpression(
            QRegularExpression::escape(entry) + QStringLiteral("[^\\n]*\\n- W - ") +
            QRegularExpression::escape(path("out/") + QString::fromUtf8(c.name)))))
            << c.name << "\n"
            << list.toStdString();
    }
    EXPECT_EQ(read(path("outside.txt")), "secret outside the drop folder");
}

TEST_F(CopyRunTest, ReadOnlyDestinationFails)
{
    const QString destination = path("readonly");
    // Stays null for an ordinary user, which is how the end of the test knows that permissions
    // were changed and must be put back.
    std::unique_ptr<ScratchMount> mount;
    if (runningAsRoot()) {
        // Root writes through permission bits, so only a read-only mount
        // really refuses.
        mount = std::make_unique<ScratchMount>(destination, QStringLiteral("ro,size=1m"));
        ASSERT_TRUE(mount->mounted());
    } else {
        ASSERT_TRUE(QDir().mkpath(destination));
        QFile::setPermissions(destination, QFile::ReadOwner | QFile::ExeOwner);
    }
    writeIn("src", QStringLiteral("a.dxf"), kA);
    engine.addDestination(enginePath(destination), "dxf");
    EXPECT_EQ(engine.runCopy(), 1);
    EXPECT_EQ(readIn("src", QStringLiteral("a.dxf")), kA);
    // The two ways to refuse a write give different errors: EROFS from the read-only mount, EACCES
    // from the missing write bit.
    const QString reason = text(engine.errorText(runningAsRoot() ? EROFS : EACCES));
    EXPECT_EQ(text(engine.errorReport()), QStringLiteral("\n") + reason + QStringLiteral("- W - ") +
                                              destination + QStringLiteral("/a.dxf"));
    if (!mount)
        QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(CopyRunTest, WriteOnlyDropFolderReceivesTheFile)
{
    if (runningAsRoot())
        GTEST_SKIP() << "root reads every folder; a drop folder needs an ordinary user";
    // Others may drop files into such a folder but not list it.
    const QString drop = path("drop");
    ASSERT_TRUE(QDir().mkpath(drop));
    // Write and execute without read let a process create and open entries by name, but not list
    // them, so the copy must succeed without reading the destination folder.
    ASSERT_TRUE(QFile::setPermissions(drop, QFile::WriteOwner | QFile::ExeOwner));
    writeIn("src", QStringLiteral("a.dxf"), kA);
    engine.addDestination(enginePath(drop), "dxf");
    EXPECT_EQ(engine.runCopy(), 0) << text(engine.errorReport()).toStdString();
    EXPECT_FALSE(existsIn("src", QStringLiteral("a.dxf")));
    // The read bit comes back only after the run; removing the folder together with its contents
    // needs to list it.
    QFile::setPermissions(drop, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readIn("drop", QStringLiteral("a.dxf")), kA);
}

TEST_F(CopyRunTest, FullDestinationKeepsTheOldTargetAndTheSource)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const QString destination = path("full");
    ScratchMount mount(destination, QStringLiteral("size=64k"));
    ASSERT_TRUE(mount.mounted());
    // The old target is small enough for the 64 KiB mount, while the new file of 512 KiB is eight
    // times the mount's size, so the copy must run out of space partway. The old contents survive
    // only if the new data is not written straight over the target.
    write(destination + QStringLiteral("/big.dxf"), "old target");
    const QByteArray big(512 * 1024, 'x');
    writeIn("src", QStringLiteral("big.dxf"), big);
    engine.addDestination(enginePath(destination), "dxf");
    EXPECT_EQ(engine.runCopy(), 1);
    EXPECT_EQ(readIn("src", QStringLiteral("big.dxf")), big);
    EXPECT_EQ(read(destination + QStringLiteral("/big.dxf")), "old target");
    EXPECT_TRUE(leftovers(destination).isEmpty());
    EXPECT_EQ(text(engine.errorReport()), QStringLiteral("\n") + text(engine.errorText(ENOSPC)) +
                                              QStringLiteral("- W - ") + destination +
                                              QStringLiteral("/big.dxf"));
}

TEST_F(CopyRunTest, CopyThatCannotBeFlushedKeepsItsSource)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "mounting a loop device on a tmpfs needs root";
    test_support::FailingFlushMount failing(path("failing"));
    ASSERT_TRUE(failing.mounted());
    // The extensions send a.dxf only to the failing mount and b.pdf only to the ordinary folder,
    // so one run shows that a failed flush holds back just the sources copied to that file system.
    writeIn("src", QStringLiteral("a.dxf"), kA);
    writeIn("src", QStringLiteral("b.pdf"), kA);
    engine.addDestination(enginePath(failing.folder()), "dxf");
    engine.addDestination(enginePath(path("out")), "pdf");
    EXPECT_EQ(engine.runCopy(), 1);
    // The copy is there but not on stable storage: its source stays, while
    // the other file system's copy lets its source go.
    EXPECT_EQ(readIn("src", QStringLiteral("a.dxf")), kA);
    EXPECT_FALSE(QFile::exists(path("src/b.pdf")));
    EXPECT_EQ(readIn("out", QStringLiteral("b.pdf")), kA);
    // Only the end of the report is compared, which leaves the wording of the reason open.
    EXPECT_TRUE(
        text(engine.errorReport())
            .endsWith(QStringLiteral("- W - ") + failing.folder() + QStringLiteral("/a.dxf")))
        << text(engine.errorReport()).toStdString();
}

TEST_F(CopyRunTest, FileHeldOpenForWritingWaitsWithoutAFailure)
{
    writeIn("src", QStringLiteral("a.dxf"), kA);
    engine.addDestination(enginePath(path("out")), "dxf");
    {
        // The append redirection opens the file without truncating it, so its contents can still
        // be compared. "ready" is printed after the open, and the second exec replaces the shell
        // with sleep, which inherits descriptor 3 and keeps the file open for writing.
        ShellChild writer(
            QStringLiteral("exec 3>>'%1'; echo ready; exec sleep 60").arg(path("src/a.dxf")));
        ASSERT_TRUE(writer.ready());
        EXPECT_EQ(engine.runCopy(), 0) << "not finished yet is no failure";
        // A waiting file is counted here and not in runCopy's result, which stays 0.
        EXPECT_EQ(engine.waitingCount(), 1);
        EXPECT_TRUE(namesIn("out").isEmpty());
        EXPECT_EQ(readIn("src", QStringLiteral("a.dxf")), kA);
    }
    // Once the writer is gone the file moves.
    EXPECT_EQ(engine.runCopy(), 0);
    expectNotLost(QStringLiteral("a.dxf"), kA, {path("out")});
    EXPECT_FALSE(existsIn("src", QStringLiteral("a.dxf")));
}

TEST_F(CopyRunTest, FileGrowingDuringItsCopyWaitsWithoutAFailure)
{
    // 32 MiB make the copy last long enough for appends to fall within it.
    const QByteArray start(32 * 1024 * 1024, 'g');
    writeIn("src", QStringLiteral("a.dxf"), start);
    engine.addDestination(enginePath(path("out")), "dxf");
    // The writer opens, appends and closes again and again, so it may or
    // may not hold the file open at the moment the copy starts.
    ShellChild writer(
        QStringLiteral("echo ready; while :; do printf x >> '%1'; done").arg(path("src/a.dxf")));
    ASSERT_TRUE(writer.ready());
    EXPECT_EQ(engine.runCopy(), 0) << text(engine.errorReport()).toStdString();
    EXPECT_EQ(engine.waitingCount(), 1);
    // Only the presence of the source is checked, as its size keeps changing. The empty
    // destination, hidden names included, shows that the abandoned copy left no temporary file
    // either.
    EXPECT_TRUE(existsIn("src", QStringLiteral("a.dxf")));
    EXPECT_TRUE(namesIn("out").isEmpty());
}

TEST_F(CopyRunTest, FileReplacedOrChangedBeforeTheDeleteStepStays)
{
    // The clock is read when the second destination's failure is logged,
    // after the first copy and before the delete step: the moment to
    // change the source behind the run's back.
    struct Case {
        const char* name;
        bool replace;
    };
    for (const Case& c : {Case{"replaced by another file", true}, Case{"appended to", false}}) {
        SCOPED_TRACE(c.name);
        // Both cases copy a.dxf, so the destination starts empty each time and the copy found
        // there is this case's own.
        QDir(path("out")).removeRecursively();
        QDir(root.path()).mkdir(QStringLiteral("out"));
        writeIn("src", QStringLiteral("a.dxf"), kA);
        engine.clearDestinations();
        engine.addDestination(enginePath(path("out")), "dxf");
        engine.addDestination(enginePath(path("missing")), "dxf");
        const bool replace = c.replace;
        // The appender is another process: its open waits until the run
        // gives the file up.
        WriterProcess appender;
        clock = [&, replace] {
            const QString source = path("src/a.dxf");
            if (replace) {
                write(path("src/new"), "newer file");
                // QFile::rename does not overwrite an existing file, so the old source goes first.
                // The name then leads to a different file from the one that was copied.
                QFile::remove(source);
                QFile::rename(path("src/new"), source);
            } else {
                // Send does not wait for an answer: the open cannot finish before the run gives up
                // its lease, and the run cannot go on before this clock returns, so waiting for
                // the reply here would block both. Waiting for the lease break instead makes sure
                // that the open has arrived before the delete step.
                appender.Send(QStringLiteral("open-write ") + source);
                EXPECT_TRUE(WaitUntil([&] { return LeaseBreaking(source); }));
            }
            return localTimeOf(now);
        };
        // The one failure is the missing folder's; a source that changed after its copy adds none.
        EXPECT_EQ(engine.runCopy(), 1);
        EXPECT_EQ(readIn("out", QStringLiteral("a.dxf")), kA);
        if (replace) {
            EXPECT_EQ(readIn("src", QStringLiteral("a.dxf")), QByteArray("newer file"));
        } else {
            // Takes the answer to the open sent from the clock, which can come now that the run is
            // over.
            ASSERT_TRUE(appender.Await());
            ASSERT_TRUE(appender.Do(QStringLiteral("write 10")));
            ASSERT_TRUE(appender.Do(QStringLiteral("close")));
            // The 14 bytes of kA and 10 appended ones make 24. Had the run deleted the source, the
            // read would give the 9 bytes of "<missing>" instead.
            EXPECT_EQ(readIn("src", QStringLiteral("a.dxf")).size(), kA.size() + 10);
        }
    }
}

TEST_F(CopyRunTest, UnusualNamesAreMovedAndLoggedOnOneLineEach)
{
    // Among them are a leading dash that a command could take for an option, a line break that
    // would split a log line, and an equals sign that would end the key early.
    const QStringList names = {
        QStringLiteral("with space.dxf"),     QStringLiteral("žluťoučký kůň.dxf"),
        QStringLiteral("plate.final.v2.dxf"), QStringLiteral("-rf.dxf"),
        QStringLiteral("line\nbreak.dxf"),    QStringLiteral("a=b.dxf"),
    };
    // Each file holds its own name, so contents that landed under a wrong name would be noticed.
    for (const QString& name : names)
        writeIn("src", name, name.toUtf8());
    // The first run fails for every name, which fills the log and leaves the sources in place for
    // the second run.
    engine.addDestination(enginePath(path("missing")), "dxf");
    EXPECT_EQ(engine.runCopy(), names.size());
    const QStringList lines = logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line for the section and one for each of the six names make seven; an unescaped line
    // break would make eight.
    ASSERT_EQ(lines.size(), names.size() + 1) << logText().toStdString();
    EXPECT_TRUE(
        lines.contains(path("missing/line\\x0Abreak.dxf") + QStringLiteral("=wasn't copy")));
    EXPECT_TRUE(lines.contains(path("missing/a\\x3Db.dxf") + QStringLiteral("=wasn't copy")));

    // The same files now go to a folder that exists, so the names must also work as real targets
    // and not just as log keys.
    engine.clearDestinations();
    engine.addDestination(enginePath(path("out")), "dxf");
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_TRUE(namesIn("src").isEmpty());
    for (const QString& name : names)
        EXPECT_EQ(readIn("out", name), name.toUtf8()) << name.toStdString();
}

} // namespace faults_test
