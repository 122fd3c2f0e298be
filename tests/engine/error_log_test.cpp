// Error entries, the full list text and the error log's layout and update
// rules, with a clock the tests set.
#include "copy_run_fixture.h"

#include <QCoreApplication>

namespace error_log_test
{

const QByteArray kA = "contents of a\n";

TEST_F(CopyRunTest, ExampleRunGivesFourLinesAndTwoEntries)
{
    writeIn("src", QStringLiteral("a.dxf"), kA);
    writeIn("src", QStringLiteral("b.dxf"), kA);
    // b.dxf cannot land in the backup folder: a folder holds its name.
    ASSERT_TRUE(QDir(path("bak")).mkdir(QStringLiteral("b.dxf")));
    // For each file the backup comes first. a.dxf gets its backup and then fails at missing; b.dxf
    // fails at the backup and is not tried at missing, so there are 2 errors, not 3.
    engine.setBackupFolder(enginePath(path("bak")));
    engine.setBackupSwitch(1);
    engine.addDestination(enginePath(path("missing")), "dxf");

    EXPECT_EQ(engine.runCopy(), 2);
    EXPECT_EQ(engine.errorCount(), 2);
    // WHERE stands for a failed destination and BACKUP for a failed backup. The two kinds never
    // share a section, so two failures make two headers and two key lines.
    EXPECT_EQ(logText(), QStringLiteral("[WHERE - 17.12.2024 09:05]\n") + path("missing/a.dxf") +
                             QStringLiteral("=wasn't copy\n[BACKUP - 17.12.2024 09:05]\n") +
                             path("bak/b.dxf") + QStringLiteral("=wasn't copy\n"));
    const QString first =
        text(engine.errorText(ENOENT)) + QStringLiteral("- W - ") + path("missing/a.dxf");
    // The reason is EISDIR because a folder holds the name and a file cannot replace it.
    const QString second =
        text(engine.errorText(EISDIR)) + QStringLiteral("- B - ") + path("bak/b.dxf");
    EXPECT_EQ(text(engine.errorReport()),
              QStringLiteral("\n") + first + QStringLiteral("\n") + second);
    EXPECT_EQ(text(engine.errorEntry(1)), QString());
    EXPECT_EQ(text(engine.errorEntry(2)), QString());
    EXPECT_EQ(namesIn("src"), (QStringList{QStringLiteral("a.dxf"), QStringLiteral("b.dxf")}));
}

TEST_F(CopyRunTest, SamePathInOneMinuteIsOneLineAndInTwoMinutesTwoSections)
{
    writeIn("src", QStringLiteral("a.dxf"), kA);
    engine.addDestination(enginePath(path("missing")), "dxf");
    const QString line = path("missing/a.dxf") + QStringLiteral("=wasn't copy\n");

    // The failed copy leaves a.dxf in src, so each run below meets the same failure again.
    EXPECT_EQ(engine.runCopy(), 1);
    // The engine's clock reads now at each call, so setting the member is enough. 09:05:30 still
    // gives the stamp 09:05, whose section already has this key.
    now = now.addSecs(30);
    EXPECT_EQ(engine.runCopy(), 1);
    EXPECT_EQ(logText(), QStringLiteral("[WHERE - 17.12.2024 09:05]\n") + line);

    now = QDateTime(QDate(2024, 12, 17), QTime(9, 6));
    EXPECT_EQ(engine.runCopy(), 1);
    EXPECT_EQ(logText(), QStringLiteral("[WHERE - 17.12.2024 09:05]\n") + line +
                             QStringLiteral("[WHERE - 17.12.2024 09:06]\n") + line);
}

TEST_F(CopyRunTest, TwoListingsOfOneFileGiveTwoEntriesAndOneLine)
{
    writeIn("src", QStringLiteral("A.DXF"), kA);
    engine.addDestination(enginePath(path("missing")), "dxf");
    engine.addDestination(enginePath(path("missing")), "dxf");
    // Two listings (A.DXF is found by both searches), each failing twice,
    // but recorded only the first time per listing.
    EXPECT_EQ(engine.runCopy(), 2);
    // Both entries have the same path, kind and minute, so they fall on one key.
    EXPECT_EQ(logText(), QStringLiteral("[WHERE - 17.12.2024 09:05]\n") + path("missing/A.DXF") +
                             QStringLiteral("=wasn't copy\n"));
}

TEST_F(CopyRunTest, StampUsesTwoDigitsAndTheTwentyFourHourClock)
{
    writeIn("src", QStringLiteral("a.dxf"), kA);
    engine.addDestination(enginePath(path("missing")), "dxf");
    // On a twelve-hour clock 19:03 would read 07:03, and the second failure would vanish into the
    // first section.
    for (const QTime time : {QTime(7, 3), QTime(19, 3)}) {
        now = QDateTime(QDate(2025, 1, 5), time);
        engine.runCopy();
    }
    const QString line = path("missing/a.dxf") + QStringLiteral("=wasn't copy\n");
    EXPECT_EQ(logText(), QStringLiteral("[WHERE - 05.01.2025 07:03]\n") + line +
                             QStringLiteral("[WHERE - 05.01.2025 19:03]\n") + line);
}

TEST_F(CopyRunTest, LogKeepsEarlierContentAndMatchesSectionsIgnoringCase)
{
    // The small-letter header has the minute of the fixture's clock, so the new lines must join
    // that section, ahead of [OTHER], and not open a [WHERE] section of their own.
    const QByteArray earlier =
        "; kept as it is\n[where - 17.12.2024 09:05]\n/old/x.dxf=wasn't copy\n"
        "[OTHER]\nkey=value\n";
    write(logPath(), earlier);
    writeIn("src", QStringLiteral("a.dxf"), kA);
    writeIn("src", QStringLiteral("A.dxf"), kA);
    engine.addDestination(enginePath(path("missing")), "dxf");
    EXPECT_EQ(engine.runCopy(), 2);
    // Keys match exactly: A.dxf and a.dxf are two lines of the section.
    EXPECT_EQ(
        logText(),
        QStringLiteral("; kept as it is\n[where - 17.12.2024 09:05]\n/old/x.dxf=wasn't copy\n") +
            path("missing/A.dxf") + QStringLiteral("=wasn't copy\n") + path("missing/a.dxf") +
            QStringLiteral("=wasn't copy\n[OTHER]\nkey=value\n"));
}

TEST_F(CopyRunTest, UnwritableLogIsDroppedAndTheEntryStays)
{
    // A plain file stands where the log path needs a folder, so the log cannot be created whatever
    // the permissions.
    write(path("log/file"), "a file, not a folder");
    engine.setErrorLogPath(enginePath(path("log/file/LogError.ini")));
    writeIn("src", QStringLiteral("a.dxf"), kA);
    engine.addDestination(enginePath(path("missing")), "dxf");
    // Only the failed copy counts; the log that could not be written adds no error.
    EXPECT_EQ(engine.runCopy(), 1);
    EXPECT_EQ(engine.errorCount(), 1);
    EXPECT_EQ(text(engine.errorLogPath()), path("log/file/LogError.ini"));
    EXPECT_EQ(read(path("log/file")), "a file, not a folder");
}

TEST_F(CopyRunTest, LogPathDefaultsToTheProgramFolder)
{
    // The fixture gives its own engine a log path, so the default needs an engine without one.
    CopyEngine fresh(system);
    EXPECT_EQ(text(fresh.errorLogPath()), QString());
    // The path stays empty until a run sets it; a run without destinations is enough.
    fresh.runCopy();
    const QString expected =
        QCoreApplication::applicationDirPath() + QStringLiteral("/LogError.ini");
    // The build folder is writable, so the log would go beside the binary.
    EXPECT_EQ(text(fresh.errorLogPath()), expected);
}

} // namespace error_log_test
