/*
 * Runs a copy engine on real files below a temporary folder and checks what a run moves, keeps,
 * lists and reports. A typical test fills src, binds extensions to target folders with
 * addDestination, calls runCopy and then compares the folders with the engine's file and error
 * lists. Folders and bindings must be set before runCopy, and the lists describe the latest run.
 * Engine and folders are fresh for each test, but a loop inside one test has to reset what the
 * round before left behind.
 */
#include "copy_run_fixture.h"

namespace copy_run_test
{

const QByteArray kA = "contents of a\n";
const QByteArray kB = "contents of b\n";

TEST_F(CopyRunTest, EmptyDestinationListTouchesNothing)
{
    writeIn("src", QStringLiteral("a.dxf"), kA);
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(engine.fileCount(), 0);
    EXPECT_EQ(engine.errorCount(), 0);
    EXPECT_EQ(namesIn("src"), QStringList{QStringLiteral("a.dxf")});
    EXPECT_EQ(engine.isRunning(), false);
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(CopyRunTest, MovesBoundFilesAndLeavesOthers)
{
    writeIn("src", QStringLiteral("a.dxf"), kA);
    // No destination is bound to txt, so this file is neither moved nor listed: fileCount below is
    // 1, not 2.
    writeIn("src", QStringLiteral("b.txt"), kB);
    engine.addDestination(enginePath(path("out")), "dxf");
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(readIn("out", QStringLiteral("a.dxf")), kA);
    EXPECT_EQ(namesIn("src"), QStringList{QStringLiteral("b.txt")});
    EXPECT_EQ(namesIn("out"), QStringList{QStringLiteral("a.dxf")});
    EXPECT_EQ(engine.fileCount(), 1);
    EXPECT_EQ(text(engine.fileFolder(1)), path("src"));
    EXPECT_EQ(text(engine.fileName(1)), QStringLiteral("a.dxf"));
    EXPECT_EQ(text(engine.fileExtension(1)), QStringLiteral("dxf"));
    EXPECT_EQ(engine.fileToDelete(1), true);
    EXPECT_EQ(engine.fileFailureMark(1), 0);
    EXPECT_EQ(text(engine.errorReport()), QString());
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(CopyRunTest, BackupGetsTheFileFirstAndExistingFilesAreReplaced)
{
    writeIn("src", QStringLiteral("a.dxf"), kA);
    // Both targets already hold other data under this name, so the reads below prove a
    // replacement. namesIn also shows hidden names, so a leftover temporary file would fail the
    // exact lists.
    writeIn("out", QStringLiteral("a.dxf"), "old out");
    writeIn("bak", QStringLiteral("a.dxf"), "old bak");
    engine.setBackupFolder(enginePath(path("bak")));
    engine.setBackupSwitch(1);
    engine.addDestination(enginePath(path("out")), "dxf");
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(readIn("out", QStringLiteral("a.dxf")), kA);
    EXPECT_EQ(readIn("bak", QStringLiteral("a.dxf")), kA);
    EXPECT_TRUE(namesIn("src").isEmpty());
    EXPECT_EQ(namesIn("out"), QStringList{QStringLiteral("a.dxf")});
    EXPECT_EQ(namesIn("bak"), QStringList{QStringLiteral("a.dxf")});
}

TEST_F(CopyRunTest, CopyKeepsPermissionBitsAndModificationTime)
{
    // Owner, group and others (Qt's "user" bits repeat the owner's); 0666
    // has bits the usual creation mask takes away, so they must be put back.
    const QFile::Permissions modes[] = {
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
            QFile::ReadOther | QFile::WriteOther,
        QFile::ReadOwner,
    };
    // The 789 milliseconds make the check fail for a copy that keeps whole seconds only.
    const QDateTime stamp(QDate(2020, 2, 3), QTime(4, 5, 6, 789));
    engine.addDestination(enginePath(path("out")), "dxf");
    for (const QFile::Permissions mode : modes) {
        const QString source = path("src/a.dxf");
        // Each run moves the source away, so it is written anew. The data comes before the time
        // stamp, since a later write would set the time to now.
        write(source, kA);
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();
        // Permissions come last: the third mode lets the owner only read, and the ReadWrite open
        // above would be refused to an ordinary user.
        ASSERT_TRUE(QFile::setPermissions(source, mode));
        EXPECT_EQ(engine.runCopy(), 0);
        const QFileInfo copy(path("out/a.dxf"));
        EXPECT_EQ(copy.lastModified(), stamp);
        // The mask drops Qt's user bits, which are read back as well: the first mode is 0x7040,
        // reads back as 0x7740 and is 0x7040 again after the mask 0x7077.
        EXPECT_EQ(copy.permissions() & QFile::Permissions(0x7077), mode) << int(mode);
        QFile::setPermissions(copy.filePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(CopyRunTest, TwoDestinationsForOneExtensionSearchOnceAndBackupTwice)
{
    writeIn("src", QStringLiteral("a.dxf"), kA);
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("out2")));
    engine.setBackupFolder(enginePath(path("bak")));
    // -1 switches the backup on just as 1 does elsewhere; the copy in bak shows it.
    engine.setBackupSwitch(-1);
    engine.addDestination(enginePath(path("out")), "dxf");
    engine.addDestination(enginePath(path("out2")), "dxf");
    EXPECT_EQ(engine.runCopy(), 0);
    // The listed extension equals the second binding letter for letter, so the first search is
    // reused and one entry serves both targets.
    EXPECT_EQ(engine.fileCount(), 1);
    EXPECT_EQ(readIn("out", QStringLiteral("a.dxf")), kA);
    EXPECT_EQ(readIn("out2", QStringLiteral("a.dxf")), kA);
    EXPECT_EQ(readIn("bak", QStringLiteral("a.dxf")), kA);
    EXPECT_TRUE(namesIn("src").isEmpty());
}

TEST_F(CopyRunTest, UpperCaseNameIsListedOncePerSearch)
{
    writeIn("src", QStringLiteral("A.DXF"), kA);
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("out2")));
    engine.addDestination(enginePath(path("out")), "dxf");
    engine.addDestination(enginePath(path("missing")), "dxf");
    // The file's own extension DXF is not dxf letter for letter, so the
    // second destination searches again and lists the file a second time.
    EXPECT_EQ(engine.runCopy(), 2);
    EXPECT_EQ(engine.fileCount(), 2);
    EXPECT_EQ(text(engine.fileName(1)), QStringLiteral("A.DXF"));
    EXPECT_EQ(text(engine.fileName(2)), QStringLiteral("A.DXF"));
    EXPECT_EQ(text(engine.fileExtension(2)), QStringLiteral("DXF"));
    EXPECT_EQ(readIn("out", QStringLiteral("A.DXF")), kA);
    // out took the file (both listings) before the missing folder failed.
    EXPECT_TRUE(namesIn("src").isEmpty());
    // One error per listing at the one missing folder: 2 times 1.
    EXPECT_EQ(engine.errorCount(), 2);
}

TEST_F(CopyRunTest, FailureBeforeSuccessKeepsTheSourceAndAfterSuccessMovesIt)
{
    struct Case {
        const char* first;
        const char* second;
        bool sourceStays;
    };
    // The same two folders in both orders. A failure at the first target keeps the source even
    // though the second copy succeeds; a success at the first lets it go even though the second
    // fails.
    const Case cases[] = {{"missing", "out", true}, {"out", "missing", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // A copy left by the round before would satisfy the read of out/a.dxf below, so out starts
        // empty each time.
        QDir(path("out")).removeRecursively();
        QDir(root.path()).mkdir(QStringLiteral("out"));
        writeIn("src", QStringLiteral("a.dxf"), kA);
        engine.clearDestinations();
        engine.addDestination(enginePath(path(c.first)), "dxf");
        engine.addDestination(enginePath(path(c.second)), "dxf");
        EXPECT_EQ(engine.runCopy(), 1);
        EXPECT_EQ(readIn("out", QStringLiteral("a.dxf")), kA);
        EXPECT_EQ(existsIn("src", QStringLiteral("a.dxf")), c.sourceStays);
        EXPECT_EQ(text(engine.errorReport()), QStringLiteral("\n") +
                                                  text(engine.errorText(ENOENT)) +
                                                  QStringLiteral("- W - ") + path("missing/a.dxf"));
        // The mark is 1 in both rounds, so it cannot tell whether the source went; fileToDelete
        // can.
        EXPECT_EQ(engine.fileFailureMark(1), 1);
        EXPECT_EQ(engine.fileToDelete(1), c.sourceStays ? false : true);
    }
}

TEST_F(CopyRunTest, MissingBackupFolderStopsEveryPair)
{
    writeIn("src", QStringLiteral("a.dxf"), kA);
    writeIn("src", QStringLiteral("b.dxf"), kB);
    engine.setBackupFolder(enginePath(path("nobackup")));
    engine.setBackupSwitch(1);
    engine.addDestination(enginePath(path("out")), "dxf");
    // The failed backup also skips that file's copy to out: 2 files give 2 errors, both marked B
    // and none W.
    EXPECT_EQ(engine.runCopy(), 2);
    EXPECT_TRUE(namesIn("out").isEmpty());
    // The extra parentheses keep the preprocessor from taking the comma between the names as one
    // between macro arguments.
    EXPECT_EQ(namesIn("src"), (QStringList{QStringLiteral("a.dxf"), QStringLiteral("b.dxf")}));
    const QString reason = text(engine.errorText(ENOENT));
    EXPECT_EQ(text(engine.errorReport()), QStringLiteral("\n") + reason + QStringLiteral("- B - ") +
                                              path("nobackup/a.dxf") + QStringLiteral("\n") +
                                              reason + QStringLiteral("- B - ") +
                                              path("nobackup/b.dxf"));
}

TEST_F(CopyRunTest, MissingSourceFolderGivesNothing)
{
    engine.setSourceFolder(enginePath(path("nosource")));
    engine.addDestination(enginePath(path("out")), "dxf");
    // A source folder that does not exist counts as one without matching files: no error and no
    // log.
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(engine.fileCount(), 0);
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(CopyRunTest, ExtensionIsTheTextAfterTheLastDot)
{
    const QStringList names = {QStringLiteral("plate.final.dxf"), QStringLiteral("README"),
                               QStringLiteral("trailing."), QStringLiteral(".dxf")};
    for (const QString& name : names)
        writeIn("src", name, kA);
    engine.addDestination(enginePath(path("out")), "dxf");
    engine.addDestination(enginePath(path("out")), "README");
    engine.addDestination(enginePath(path("out")), "");
    EXPECT_EQ(engine.runCopy(), 0);
    QStringList extensions;
    // Entries are numbered from 1, so the loop includes fileCount. The > keeps an empty extension
    // visible.
    for (qint32 k = 1; k <= engine.fileCount(); ++k)
        extensions << text(engine.fileName(k)) + QLatin1Char('>') + text(engine.fileExtension(k));
    // "*.README" finds nothing (README has no dot); "*." finds trailing.
    EXPECT_EQ(extensions,
              (QStringList{QStringLiteral(".dxf>dxf"), QStringLiteral("plate.final.dxf>dxf"),
                           QStringLiteral("trailing.>")}));
    EXPECT_EQ(namesIn("src"), QStringList{QStringLiteral("README")});
}

TEST_F(CopyRunTest, WildcardMatchListsUnderTheFilesOwnExtension)
{
    // "*.htm" does not find page.html here, but a wildcard in the bound
    // extension does, and the file is copied only through a destination
    // bound to its own extension.
    writeIn("src", QStringLiteral("page.html"), kA);
    // The ? takes the l of html, so the search finds the file. Its own extension html is not the
    // bound text htm?, so no target applies: the file is listed, but neither copied nor counted as
    // an error.
    engine.addDestination(enginePath(path("out")), "htm?");
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(engine.fileCount(), 1);
    EXPECT_EQ(text(engine.fileExtension(1)), QStringLiteral("html"));
    EXPECT_EQ(namesIn("src"), QStringList{QStringLiteral("page.html")});
    EXPECT_TRUE(namesIn("out").isEmpty());
}

TEST_F(CopyRunTest, SearchIgnoresLetterCaseAndListsHiddenNames)
{
    writeIn("src", QStringLiteral("UPPER.DXF"), kA);
    writeIn("src", QStringLiteral(".hidden.Dxf"), kB);
    engine.addDestination(enginePath(path("out")), "dxf");
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(namesIn("out"),
              (QStringList{QStringLiteral(".hidden.Dxf"), QStringLiteral("UPPER.DXF")}));
    EXPECT_TRUE(namesIn("src").isEmpty());
}

TEST_F(CopyRunTest, RunKeepsItsListsUntilTheNextRun)
{
    writeIn("src", QStringLiteral("a.dxf"), kA);
    engine.addDestination(enginePath(path("missing")), "dxf");
    EXPECT_EQ(engine.runCopy(), 1);
    EXPECT_EQ(engine.fileCount(), 1);
    EXPECT_EQ(engine.errorCount(), 1);
    EXPECT_EQ(text(engine.errorEntry(1)), QString());
    engine.clearDestinations();
    engine.addDestination(enginePath(path("out")), "dxf");
    // The failed run left a.dxf in src, so this run finds it again and can move it. Its lists
    // start anew: errorCount falls from 1 to 0.
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(engine.errorCount(), 0);
    EXPECT_EQ(text(engine.errorReport()), QString());
    EXPECT_EQ(engine.fileFailureMark(1), 0);
}

TEST_F(CopyRunTest, FileExistenceTest)
{
    writeIn("src", QStringLiteral("a.dxf"), kA);
    // The link points at a name that does not exist. A check that follows links would call it
    // missing; pathExists must count the link itself.
    ASSERT_TRUE(QFile::link(path("nowhere"), path("src/dangling")));
    struct Case {
        QString path;
        bool exists;
    };
    // Wildcards ignore letter case, so *.DXF finds a.dxf. A wildcard in a folder that does not
    // exist gives false, and so does an empty path.
    const Case cases[] = {
        {path("src"), true},
        {path("src/a.dxf"), true},
        {path("src/*.DXF"), true},
        {path("src/?.dxf"), true},
        {path("src/*.txt"), false},
        {path("src/dangling"), true},
        {path("nofolder/a.dxf"), false},
        {path("nofolder/*"), false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.pathExists(enginePath(c.path)), c.exists) << c.path.toStdString();
}

} // namespace copy_run_test
