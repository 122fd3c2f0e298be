// The run asks a writer check before it copies a listed file and again
// before it deletes one: a file that may still be written is neither
// copied nor deleted, and the user is told.
#include "copy_run_fixture.h"

#include "engine/writer_check.h"
#include "platform/system_error.h"

#include <QSet>

namespace
{

const QByteArray kA = "contents of a\n";
const QByteArray kB = "contents of b\n";

// Answers from a set of paths that the test changes as it likes.
class WritersFromSet : public WriterCheck
{
public:
    bool mayBeWriting(const QString& path) const override { return writing.contains(path); }
    QSet<QString> writing;
};

QString stillWritten(const CopyEngine& engine, const char* marker, const QString& path)
{
    return engine.errorText(platform::kErrOpenForWriting) + QLatin1String(marker) + path;
}

class WriterCheckTest : public CopyRunTest
{
protected:
    void SetUp() override
    {
        CopyRunTest::SetUp();
        ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("out2")));
        engine.setWriterCheck(&writers);
    }
    WritersFromSet writers;
};

TEST_F(WriterCheckTest, FileThatMayBeWrittenGoesNowhereAndTheOthersMove)
{
    writeIn("src", QStringLiteral("a.dxf"), kA);
    writeIn("src", QStringLiteral("b.dxf"), kB);
    engine.setBackupFolder(path("bak"));
    engine.setBackupSwitch(1);
    engine.addDestination(path("out"), QStringLiteral("dxf"));
    engine.addDestination(path("out2"), QStringLiteral("dxf"));
    writers.writing.insert(path("src/a.dxf"));

    // Recorded once for the file, against the first destination's target,
    // as a refused lease is.
    EXPECT_EQ(engine.runCopy(), 1);
    EXPECT_EQ(engine.errorReport(),
              QStringLiteral("\n") + stillWritten(engine, "- W - ", path("out/a.dxf")));
    EXPECT_EQ(readIn("src", QStringLiteral("a.dxf")), kA);
    for (const char* folder : {"out", "out2", "bak"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(namesIn(folder), QStringList{QStringLiteral("b.dxf")});
    }
    EXPECT_EQ(namesIn("src"), QStringList{QStringLiteral("a.dxf")});

    // Once the writer is done the file moves.
    writers.writing.clear();
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_TRUE(namesIn("src").isEmpty());
    EXPECT_EQ(readIn("out2", QStringLiteral("a.dxf")), kA);
}

TEST_F(WriterCheckTest, WriterThatAppearsBeforeTheDeleteStepKeepsTheSource)
{
    // The clock is read when the missing folder's failure is logged: after
    // the copy into out and before the delete step.
    writeIn("src", QStringLiteral("a.dxf"), kA);
    engine.addDestination(path("out"), QStringLiteral("dxf"));
    engine.addDestination(path("missing"), QStringLiteral("dxf"));
    engine.setClock([this] {
        writers.writing.insert(path("src/a.dxf"));
        return now;
    });
    EXPECT_EQ(engine.runCopy(), 2);
    EXPECT_EQ(engine.errorReport(), QStringLiteral("\n") + engine.errorText(ENOENT) +
                                        QStringLiteral("- W - ") + path("missing/a.dxf") +
                                        QStringLiteral("\n") +
                                        stillWritten(engine, "- D - ", path("src/a.dxf")));
    EXPECT_EQ(readIn("out", QStringLiteral("a.dxf")), kA);
    EXPECT_EQ(readIn("src", QStringLiteral("a.dxf")), kA);
    EXPECT_EQ(logText(), QStringLiteral("[WHERE - 17.12.2024 09:05]\n") + path("missing/a.dxf") +
                             QStringLiteral("=wasn't copy\n[DELETE - 17.12.2024 09:05]\n") +
                             path("src/a.dxf") + QStringLiteral("=wasn't deleted\n"));
}

TEST_F(WriterCheckTest, WriterSeenAfterAFirstCopyStopsFurtherCopiesAndTheDelete)
{
    // a.dxf lands in out; the writer shows up when out2's copy is asked
    // for (a.dxf is listed first, so the clock of b.dxf's failure in
    // missing runs between the two).
    writeIn("src", QStringLiteral("a.dxf"), kA);
    writeIn("src", QStringLiteral("b.txt"), kB);
    engine.addDestination(path("out"), QStringLiteral("dxf"));
    engine.addDestination(path("missing"), QStringLiteral("txt"));
    engine.addDestination(path("out2"), QStringLiteral("dxf"));
    engine.setClock([this] {
        writers.writing.insert(path("src/a.dxf"));
        return now;
    });
    EXPECT_EQ(engine.runCopy(), 2);
    EXPECT_EQ(engine.errorReport(), QStringLiteral("\n") + engine.errorText(ENOENT) +
                                        QStringLiteral("- W - ") + path("missing/b.txt") +
                                        QStringLiteral("\n") +
                                        stillWritten(engine, "- W - ", path("out2/a.dxf")));
    EXPECT_EQ(readIn("out", QStringLiteral("a.dxf")), kA);
    EXPECT_TRUE(namesIn("out2").isEmpty());
    EXPECT_EQ(readIn("src", QStringLiteral("a.dxf")), kA);
}

TEST_F(WriterCheckTest, NoCheckAndACheckThatSeesNoWriterChangeNothing)
{
    for (const bool withCheck : {false, true}) {
        SCOPED_TRACE(withCheck ? "check without writers" : "no check");
        engine.setWriterCheck(withCheck ? &writers : nullptr);
        writeIn("src", QStringLiteral("a.dxf"), kA);
        engine.clearDestinations();
        engine.addDestination(path("out"), QStringLiteral("dxf"));
        EXPECT_EQ(engine.runCopy(), 0);
        EXPECT_TRUE(namesIn("src").isEmpty());
        EXPECT_EQ(readIn("out", QStringLiteral("a.dxf")), kA);
    }
}

} // namespace
