// A copy run removes the temporary files that killed copies left in the
// folders it writes into, and nothing else: not a link of that name, nor
// what it points to (the age rule is tested on both editions in
// tests/core).
#include "copy_run_fixture.h"

namespace stale_temporaries_test
{

const QByteArray kA = "contents of a\n";

class StaleTemporariesTest : public CopyRunTest
{
protected:
    void SetUp() override
    {
        // The base class has to go first: the folders below are made inside its root.
        CopyRunTest::SetUp();
        for (const char* name : {"out2", "elsewhere"})
            ASSERT_TRUE(QDir(root.path()).mkdir(QString::fromUtf8(name)));
        engine.setBackupFolder(enginePath(path("bak")));
        engine.setBackupSwitch(1);
        engine.addDestination(enginePath(path("out")), "dxf");
        // No txt file is listed, so the run writes nothing into out2.
        engine.addDestination(enginePath(path("out2")), "txt");
        writeIn("src", QStringLiteral("a.dxf"), kA);
    }
    // The run's clock this many seconds after the real present.
    void runAt(qint64 secondsFromNow)
    {
        // The files keep their real times and only the run's clock moves, so a file written a
        // moment ago looks this many seconds old.
        now = QDateTime::currentDateTime().addSecs(secondsFromNow);
        EXPECT_EQ(engine.runCopy(), 0) << text(engine.errorReport()).toStdString();
    }
};

TEST_F(StaleTemporariesTest, OnlyOldRegularFilesOfTheCopiesPatternGo)
{
    const QString leftover = QStringLiteral(".pelorix-k3x9q.tmp");
    writeIn("out", leftover, "a complete copy of an older a.dxf");
    writeIn("bak", QStringLiteral(".pelorix-0.tmp"), "another one");
    // Same name and age as the one in out. It must survive, because no copy goes into out2 in this
    // run.
    writeIn("out2", leftover, "in a folder this run does not write into");
    write(path("elsewhere/kept"), "what a link points to");
    // Two links whose names fit the pattern, one to a file and one to a folder. Neither the links
    // nor what they point to may go.
    ASSERT_TRUE(QFile::link(path("elsewhere/kept"), path("out/.pelorix-link1.tmp")));
    ASSERT_TRUE(QFile::link(path("elsewhere"), path("out/.pelorix-link2.tmp")));
    ASSERT_TRUE(QDir(path("out")).mkdir(QStringLiteral(".pelorix-dir.tmp")));
    // Each misses the pattern in one point: capital letters, something after .tmp, no leading dot,
    // nothing between the dash and .tmp.
    const QStringList otherNames = {
        QStringLiteral(".pelorix-ABC.tmp"),
        QStringLiteral(".pelorix-abc.tmp.part"),
        QStringLiteral("pelorix-abc.tmp"),
        QStringLiteral(".pelorix-.tmp"),
    };
    for (const QString& name : otherNames)
        writeIn("out", name, "not a copy's temporary file");

    // Two hours ahead, so age spares none of the files above and only name, kind and folder
    // decide.
    runAt(2 * 60 * 60);

    QStringList expectedOut = otherNames;
    expectedOut << QStringLiteral(".pelorix-dir.tmp") << QStringLiteral(".pelorix-link1.tmp")
                << QStringLiteral(".pelorix-link2.tmp") << QStringLiteral("a.dxf");
    expectedOut.sort();
    EXPECT_EQ(namesIn("out"), expectedOut);
    // The backup folder is written into as well, so its leftover is cleared too.
    EXPECT_EQ(namesIn("bak"), QStringList{QStringLiteral("a.dxf")});
    EXPECT_EQ(namesIn("out2"), QStringList{leftover});
    EXPECT_EQ(read(path("elsewhere/kept")), "what a link points to");
    EXPECT_EQ(namesIn("elsewhere"), QStringList{QStringLiteral("kept")});
}

} // namespace stale_temporaries_test
