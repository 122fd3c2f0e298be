// On a folder that does not tell letter case apart, a.dxf and A.DXF name
// one file: a copy never replaces an entry stored under another spelling,
// in the run that wrote it or in a later one, whatever the inode numbers
// say. The source that would have replaced it stays, reported.
#include "copy_run_fixture.h"

#include "platform/linux/system_error.h"
#include "support/case_folding_mount.h"

namespace case_folding_test
{

using test_support::CaseFoldingMount;

const QByteArray kLower = "lower-case a\n";
const QByteArray kUpper = "UPPER-CASE A\n";

class CaseFoldingRunTest : public CopyRunTest
{
protected:
    // path("folded") is mounted as a folder that folds letter case. Within
    // one run, the second spelling is refused with firstRunError: with
    // stable inode numbers the run already knows the target as its own
    // copy of the other source.
    void expectNoFileReplacedByAnotherSpelling(int firstRunError)
    {
        struct Case {
            const char* name;
            bool backupFolded; // else the destination is the folded folder
            const char* marker;
        };
        const Case cases[] = {
            {"destination folds case", false, "- W - "},
            {"backup folds case", true, "- B - "},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            for (const QString& name : namesIn("folded"))
                QFile::remove(path("folded/") + name);
            for (const QString& name : namesIn("out"))
                QFile::remove(path("out/") + name);
            writeIn("src", QStringLiteral("a.dxf"), kLower);
            writeIn("src", QStringLiteral("A.DXF"), kUpper);
            engine.clearDestinations();
            engine.addDestination(enginePath(path(c.backupFolded ? "out" : "folded")), "dxf");
            engine.setBackupSwitch(c.backupFolded ? 1 : 0);
            engine.setBackupFolder(enginePath(path("folded")));

            EXPECT_EQ(engine.runCopy(), 1);
            const QStringList stayed = namesIn("src");
            ASSERT_EQ(stayed.size(), 1) << stayed.join(QLatin1Char(' ')).toStdString();
            const QString& stayedName = stayed.first();
            const bool upperStayed = stayedName == QLatin1String("A.DXF");
            const QString movedName =
                upperStayed ? QStringLiteral("a.dxf") : QStringLiteral("A.DXF");
            const QByteArray stayedData = upperStayed ? kUpper : kLower;
            const QByteArray movedData = upperStayed ? kLower : kUpper;
            auto report = [&](int error) {
                return QStringLiteral("\n") + text(engine.errorText(error)) +
                       QLatin1String(c.marker) + path("folded/") + stayedName;
            };
            EXPECT_EQ(text(engine.errorReport()), report(firstRunError));

            // The next run finds the other spelling there and refuses again.
            EXPECT_EQ(engine.runCopy(), 1);
            EXPECT_EQ(text(engine.errorReport()), report(platform::kErrNameDiffersInCase));
            EXPECT_EQ(namesIn("src"), QStringList{stayedName});
            EXPECT_EQ(readIn("src", stayedName), stayedData);
            EXPECT_EQ(namesIn("folded"), QStringList{movedName});
            EXPECT_EQ(readIn("folded", movedName), movedData);
            if (c.backupFolded) {
                EXPECT_EQ(namesIn("out"), QStringList{movedName})
                    << "the stayed file's destination copy is skipped";
            }

            // A newer file of the moved one's very name still replaces it.
            const QByteArray newer = "newer " + movedData;
            writeIn("src", movedName, newer);
            EXPECT_EQ(engine.runCopy(), 1);
            EXPECT_EQ(namesIn("src"), QStringList{stayedName});
            EXPECT_EQ(readIn("folded", movedName), newer);
            QFile::remove(path("src/") + stayedName);
        }
    }
};

TEST_F(CaseFoldingRunTest, NoFileIsReplacedByAnotherSpellingWithStableInodes)
{
    CaseFoldingMount mount(path("folded-backing"), path("folded"));
    if (!mount.mounted())
        GTEST_SKIP() << mount.whyNot().toStdString();
    expectNoFileReplacedByAnotherSpelling(platform::kErrTargetWrittenThisRun);
}

TEST_F(CaseFoldingRunTest, NoFileIsReplacedByAnotherSpellingWithUnstableInodes)
{
    CaseFoldingMount mount(path("folded-backing"), path("folded"),
                           CaseFoldingMount::Inodes::Unstable);
    if (!mount.mounted())
        GTEST_SKIP() << mount.whyNot().toStdString();
    expectNoFileReplacedByAnotherSpelling(platform::kErrNameDiffersInCase);
}

TEST_F(CopyRunTest, BothSpellingsLandWhereTheFolderTellsThemApart)
{
    engine.addDestination(enginePath(path("out")), "dxf");
    for (const QByteArray& version : {QByteArray(), QByteArray("newer ")}) {
        SCOPED_TRACE(version.isEmpty() ? "first copies" : "replacing them");
        writeIn("src", QStringLiteral("a.dxf"), version + kLower);
        writeIn("src", QStringLiteral("A.DXF"), version + kUpper);
        EXPECT_EQ(engine.runCopy(), 0) << text(engine.errorReport()).toStdString();
        EXPECT_TRUE(namesIn("src").isEmpty());
        EXPECT_EQ(readIn("out", QStringLiteral("a.dxf")), version + kLower);
        EXPECT_EQ(readIn("out", QStringLiteral("A.DXF")), version + kUpper);
    }
}

TEST_F(CopyRunTest, OneFileListedTwiceMayReplaceItsOwnCopy)
{
    CaseFoldingMount mount(path("folded-backing"), path("folded"));
    if (!mount.mounted())
        GTEST_SKIP() << mount.whyNot().toStdString();
    // A.DXF is found by both searches (DXF is not dxf letter for letter)
    // and copied twice into each folder: one source, no failure.
    writeIn("src", QStringLiteral("A.DXF"), kUpper);
    engine.setBackupFolder(enginePath(path("folded")));
    engine.setBackupSwitch(1);
    engine.addDestination(enginePath(path("folded")), "dxf");
    engine.addDestination(enginePath(path("out")), "dxf");
    EXPECT_EQ(engine.runCopy(), 0) << text(engine.errorReport()).toStdString();
    EXPECT_EQ(engine.fileCount(), 2);
    EXPECT_EQ(readIn("folded", QStringLiteral("a.dxf")), kUpper);
    EXPECT_EQ(readIn("out", QStringLiteral("A.DXF")), kUpper);
    EXPECT_TRUE(namesIn("src").isEmpty());
}

} // namespace case_folding_test
