// The real program in hidden runs without a display: it watches the source
// folder and moves files on its own, refuses a second instance, ends on
// termination signals, and says why it cannot start.

#include "e2e_fixture.h"

#include <QFileInfo>
#include <QSettings>

#include <csignal>

using e2e_test::kPatienceMs;
using e2e_test::ProgramTest;

namespace
{

TEST_F(ProgramTest, DroppedFileMovesToItsDestination)
{
    StoreComplete();
    // Written straight into the source folder before the program starts, so it is already there
    // when the watch opens. StoreComplete() binds only the extension dxf, so this file has to stay
    // where it is.
    Write(Source() + QStringLiteral("/notes.txt"), "not bound to a destination");
    QProcess& program = Start({QStringLiteral("/h")});
    ASSERT_TRUE(WaitReady(program));
    Drop(QStringLiteral("drawing.dxf"), "the drawing");
    ASSERT_TRUE(Eventually([this] { return InDestination(QStringLiteral("drawing.dxf")); }));
    // Waited for separately from the arrival, because the new file can be visible in the
    // destination while the old one has yet to be deleted.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return !InSource(QStringLiteral("drawing.dxf")); }, kPatienceMs));
    QFile arrived(Destination() + QStringLiteral("/drawing.dxf"));
    ASSERT_TRUE(arrived.open(QIODevice::ReadOnly));
    EXPECT_EQ(arrived.readAll(), QByteArray("the drawing"));
    EXPECT_TRUE(InSource(QStringLiteral("notes.txt"))) << "files of other extensions stay";
    EXPECT_EQ(program.state(), QProcess::Running);
}

TEST_F(ProgramTest, FileWrittenWithShortPausesMovesAfterTheWritingStops)
{
    StoreComplete();
    // The reference Start() returns may be dropped here: the fixture keeps the process in
    // m_processes and ends it in TearDown().
    ASSERT_TRUE(WaitReady(Start({QStringLiteral("/h")})));
    // Proves that files are being moved before the timed part begins, so that a file left lying
    // below means waiting and not a slow start.
    Drop(QStringLiteral("warmup.dxf"));
    ASSERT_TRUE(Eventually([this] { return InDestination(QStringLiteral("warmup.dxf")); }));

    const QString growing = Source() + QStringLiteral("/growing.dxf");
    QByteArray written;
    // Longer than a whole settle cycle (1.25 s), with pauses well under the
    // 0.5 s quiet window.
    for (int chunk = 0; chunk < 15; ++chunk) {
        // The first write creates the file, so there is nothing to check before it. The 14 pauses
        // between the 15 writes take at least 1.4 s, longer than the 1.25 s cycle, while each
        // pause is a fifth of the quiet window.
        if (chunk > 0) {
            // Checked before the append, not after it: appending would create the file anew if it
            // had been moved, and hide the early move.
            EXPECT_TRUE(QFile::exists(growing)) << "moved while being written, chunk " << chunk;
            EXPECT_FALSE(InDestination(QStringLiteral("growing.dxf"))) << chunk;
        }
        // Each chunk has its own letter, from 1000 times "a" to 1000 times "o", so the final
        // comparison of 15000 bytes also shows a chunk that was lost or came out of order.
        const QByteArray part = QByteArray(1000, char('a' + chunk));
        Write(growing, part, QIODevice::Append);
        written += part;
        QTest::qWait(100); // the pause between two writes
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return InDestination(QStringLiteral("growing.dxf")); },
                                kPatienceMs));
    QFile arrived(Destination() + QStringLiteral("/growing.dxf"));
    ASSERT_TRUE(arrived.open(QIODevice::ReadOnly));
    EXPECT_EQ(arrived.readAll(), written);
}

TEST_F(ProgramTest, FailedCopyIsLoggedBesideTheProgram)
{
    StoreComplete(Path(QStringLiteral("no-such-destination")));
    // The destination in the store is never created, so the copy fails. The program's own copy
    // keeps this test's log apart from that of other tests.
    QProcess& run = Start({QStringLiteral("/h")}, ProgramCopy());
    ASSERT_TRUE(WaitReady(run));
    Drop(QStringLiteral("lost.dxf"));
    const QString log = Path(QStringLiteral("bin/LogError.ini"));
    // Opens the log afresh at each poll, so a log that does not exist yet counts as "not logged"
    // and is tried again.
    auto logged = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("lost.dxf");
    };
    ASSERT_TRUE(Eventually(logged));
    EXPECT_TRUE(InSource(QStringLiteral("lost.dxf"))) << "a file that reached nowhere stays";
    // Ended before its standard error is read, so that the check for a missing message covers the
    // whole run.
    run.terminate();
    ASSERT_TRUE(Finished(run));
    EXPECT_FALSE(run.readAllStandardError().contains("Pelorix:"))
        << "without /m a hidden run shows no failure";
}

// A hidden run whose source folder is missing says so once on standard
// error, and moves files again once the folder is back.
TEST_F(ProgramTest, HiddenRunSaysAMissingSourceFolderOnceAndGoesOnWhenItIsBack)
{
    StoreComplete();
    const QString away = Path(QStringLiteral("away"));
    // Renamed before the start, so the program finds no source folder from the beginning, and the
    // same folder can be put back later.
    ASSERT_TRUE(QDir().rename(Source(), away));
    QProcess& program = Start({QStringLiteral("/h")});
    const QByteArray missing =
        "Pelorix: Výchozí adresář chybí; sledování pokračuje, až se vrátí.\n";
    // Each read takes the text out of the process's buffer. Adding the pieces up finds a message
    // split between two reads and lets the count at the end cover the whole run.
    QByteArray errors;
    ASSERT_TRUE(Eventually([&] {
        errors += program.readAllStandardError();
        return errors.contains(missing);
    })) << errors.constData();
    ASSERT_TRUE(QDir().rename(away, Source()));
    // READY=1 is awaited only now, since it is sent once the watch is open, and that needs the
    // folder.
    ASSERT_TRUE(WaitReady(program));
    Drop(QStringLiteral("back.dxf"));
    ASSERT_TRUE(Eventually([this] { return InDestination(QStringLiteral("back.dxf")); }));
    program.terminate();
    ASSERT_TRUE(Finished(program));
    errors += program.readAllStandardError();
    EXPECT_EQ(errors.count(missing), 1) << errors.constData();
}

TEST_F(ProgramTest, FailureBoxesOfAHiddenRunWithMessagesGoToStandardError)
{
    StoreComplete(Path(QStringLiteral("no-such-destination")));
    QProcess& program = Start({QStringLiteral("/h"), QStringLiteral("/m")});
    ASSERT_TRUE(WaitReady(program));
    Drop(QStringLiteral("lost.dxf"));
    QByteArray errors;
    ASSERT_TRUE(Eventually([&] {
        errors += program.readAllStandardError();
        return errors.contains("lost.dxf");
    })) << errors.constData();
    // The wait above ended at the file name, so the box's heading must have been printed by then
    // as well.
    EXPECT_TRUE(QString::fromUtf8(errors).contains(
        QStringLiteral("Pelorix: Některé soubory nebyly zkopírovany!")))
        << errors.constData();
    EXPECT_EQ(program.state(), QProcess::Running) << "the run goes on as if OK was pressed";
}

TEST_F(ProgramTest, SecondStartEndsAtOnceTouchingNothing)
{
    StoreComplete();
    QProcess& first = Start({QStringLiteral("/h")});
    ASSERT_TRUE(WaitReady(first));
    Drop(QStringLiteral("ready.dxf"));
    ASSERT_TRUE(Eventually([this] { return InDestination(QStringLiteral("ready.dxf")); }));
    // Taken after the first instance has started and moved a file, so the comparison below spans
    // just the time in which the second starts run.
    const QByteArray storeBefore = [this] {
        QFile file(StoreFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Without /h and without a display a start would normally end with status 2. Status 0 and no
    // output show that the running instance is noticed before the display is needed.
    for (const QStringList& arguments : {QStringList{QStringLiteral("/h")}, QStringList{}}) {
        QProcess& second = Start(arguments);
        ASSERT_TRUE(Finished(second)) << arguments.join(' ').toStdString();
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(second.readAllStandardError().isEmpty());
    }
    QFile file(StoreFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), storeBefore);
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(ProgramTest, KilledInstanceDoesNotBlockTheNextStart)
{
    StoreComplete();
    QProcess& first = Start({QStringLiteral("/h")});
    ASSERT_TRUE(WaitReady(first)); // it holds the lock
    // Sends SIGKILL, which cannot be caught, so the program gets no chance to release its lock
    // itself.
    first.kill();
    ASSERT_TRUE(Finished(first));
    // WaitReady() goes by the process id, so the READY=1 of the killed instance does not count for
    // this one.
    ASSERT_TRUE(WaitReady(Start({QStringLiteral("/h")})));
    Drop(QStringLiteral("after-crash.dxf"));
    EXPECT_TRUE(Eventually([this] { return InDestination(QStringLiteral("after-crash.dxf")); }));
}

TEST_F(ProgramTest, TerminationSignalsEndTheRunWithStatusZero)
{
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        // Writes the store anew in each round, so that every signal meets the same settings.
        StoreComplete();
        QProcess& program = Start({QStringLiteral("/h")});
        ASSERT_TRUE(WaitReady(program)) << number;
        // A name for each signal, such as signal15.dxf for SIGTERM: files of earlier rounds stay
        // in the destination, and a repeated name would end the wait at once.
        const QString name = QStringLiteral("signal%1.dxf").arg(number);
        Drop(name);
        ASSERT_TRUE(Eventually([&] { return InDestination(name); })) << number;
        ASSERT_EQ(::kill(pid_t(program.processId()), number), 0);
        ASSERT_TRUE(Finished(program)) << number;
        // A process that dies of a signal is reported as CrashExit, so NormalExit shows that the
        // program handled the signal and left by itself.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << number;
        EXPECT_EQ(program.exitCode(), 0) << number;
        QFile file(StoreFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("hleft"))
            << "a run that never showed its window leaves the placement alone";
    }
}

TEST_F(ProgramTest, SignalClosesAVisibleRunWithoutAQuestionAndStoresItsPlacement)
{
    // A visible run on a platform chosen by the caller: offscreen, so its
    // boxes would go to standard error.
    StoreComplete();
    // Start() adds the extra variables after Environment() has removed the display ones, so this
    // platform does reach the program.
    QProcess& program =
        Start({}, QStringLiteral(PELORIX_BINARY), {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
    ASSERT_TRUE(WaitReady(program));
    Drop(QStringLiteral("visible.dxf"));
    ASSERT_TRUE(Eventually([this] { return InDestination(QStringLiteral("visible.dxf")); }));
    program.terminate();
    ASSERT_TRUE(Finished(program));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(program.readAllStandardError().contains("Pelorix:")) << "no quit question";
    // Opened only after the program has ended, when the placement it stores on closing is in the
    // file.
    QSettings store(StoreFile(), QSettings::IniFormat);
    EXPECT_EQ(store.value(QStringLiteral("RZQOLM/hleft")).toString(), QStringLiteral("0"));
    EXPECT_EQ(store.value(QStringLiteral("RZQOLM/htop")).toString(), QStringLiteral("0"));
    EXPECT_EQ(store.value(QStringLiteral("RZQOLM/hwidth")).toString(), QStringLiteral("12000"));
    EXPECT_EQ(store.value(QStringLiteral("RZQOLM/hheight")).toString(), QStringLiteral("2835"));
    // Storing the placement must keep the settings that were there, and must not add a language
    // the store never had.
    EXPECT_EQ(store.value(QStringLiteral("RZQOLM/backupenable")).toString(), QStringLiteral("0"));
    EXPECT_FALSE(store.contains(QStringLiteral("RZQOLM/language")));
}

TEST_F(ProgramTest, IncompleteConfigurationEndsAHiddenRunWithStatusOne)
{
    // The store's language picks the wording: Czech when none is set, English for 2, Spanish for
    // 3. The second case names a source folder but no extension or destination, which is still too
    // little to start.
    const struct {
        QByteArray store;
        QString message;
    } cases[] = {
        {"", QStringLiteral("Pelorix: Chybí informace potřebné pro spuštění!")},
        {"language=2\nfrom=/tmp\n", QStringLiteral("Pelorix: Information needed to start")},
        {"language=3\n", QStringLiteral("Pelorix: Falta información necesaria para ejecutar!")},
    };
    for (const auto& c : cases) {
        WriteStore(c.store);
        QProcess& program = Start({QStringLiteral("/h")});
        ASSERT_TRUE(Finished(program));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(errors.contains(c.message)) << errors.toStdString();
    }
}

TEST_F(ProgramTest, VisibleRunWithoutADisplayEndsWithStatusTwo)
{
    StoreComplete();
    const QStringList unreachable{QStringLiteral("DISPLAY=:9999")};
    // No display variable at all, the same with /m, which does not make a run hidden, and a
    // display that is named but does not answer.
    const struct {
        QStringList arguments;
        QStringList environment;
    } cases[] = {
        {{}, {}},
        {{QStringLiteral("/m")}, {}},
        {{}, unreachable},
    };
    for (const auto& c : cases) {
        QProcess& program = Start(c.arguments, QStringLiteral(PELORIX_BINARY), c.environment);
        ASSERT_TRUE(Finished(program));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 2);
        EXPECT_TRUE(program.readAllStandardError().contains("Pelorix: no display"));
    }
}

TEST_F(ProgramTest, HiddenRunWithAnUnreachableDisplayRunsWithoutOne)
{
    StoreComplete();
    // The same unreachable display ends a visible run with status 2; with /h the program must go
    // on without it.
    QProcess& program = Start({QStringLiteral("/h")}, QStringLiteral(PELORIX_BINARY),
                              {QStringLiteral("DISPLAY=:9999")});
    ASSERT_TRUE(WaitReady(program));
    // A moved file shows that the run does its work, beyond having merely started.
    Drop(QStringLiteral("stale.dxf"));
    EXPECT_TRUE(Eventually([this] { return InDestination(QStringLiteral("stale.dxf")); }));
    EXPECT_EQ(program.state(), QProcess::Running);
}

} // namespace
