// An error log that cannot be written, on a real full file system: the run
// tells why its lines were lost, and its failures stand as they do with a
// log.
#include "copy_run_fixture.h"

#include "support/system_commands.h"

#include <optional>

namespace log_write_failure_test
{

// A tmpfs of 64 KiB below the test's root, filled to its last page.
class FullLogTest : public CopyRunTest
{
protected:
    void SetUp() override
    {
        CopyRunTest::SetUp();
        if (!test_support::runningAsRoot())
            GTEST_SKIP() << "mounting a tmpfs needs root";
        m_mount.emplace(full(), QStringLiteral("size=64k"));
        ASSERT_TRUE(m_mount->mounted());
        // dd ends with "no space" once the file system is full.
        test_support::runCommand(QStringLiteral("dd"),
                                 {QStringLiteral("if=/dev/zero"),
                                  QStringLiteral("of=") + full() + QStringLiteral("/fill"),
                                  QStringLiteral("bs=4k")});
        engine.setErrorLogPath(enginePath(fullLog()));
    }
    QString full() const { return path("full"); }
    QString fullLog() const { return full() + QStringLiteral("/LogError.ini"); }

    std::optional<test_support::ScratchMount> m_mount;
};

TEST_F(FullLogTest, RunTellsWhyTheLogWasNotWrittenAndKeepsItsFailures)
{
    writeIn("src", QStringLiteral("a.dxf"), "a");
    writeIn("src", QStringLiteral("b.dxf"), "b");
    engine.addDestination(enginePath(path("missing")), "dxf");

    EXPECT_EQ(engine.runCopy(), 2);
    EXPECT_EQ(engine.logWriteError(), ENOSPC);
    EXPECT_EQ(text(engine.errorLogPath()), fullLog());
    EXPECT_EQ(engine.errorCount(), 2);
    const QString report = text(engine.errorReport());
    for (const char* name : {"missing/a.dxf", "missing/b.dxf"})
        EXPECT_TRUE(
            report.contains(text(engine.errorText(ENOENT)) + QStringLiteral("- W - ") + path(name)))
            << report.toStdString();
    EXPECT_EQ(read(fullLog()), QByteArray()) << "nothing half-written";
    EXPECT_TRUE(existsIn("src", QStringLiteral("a.dxf")));

    // The next run starts afresh: without failures it writes no line and so
    // loses none, on the same full file system.
    engine.clearDestinations();
    engine.addDestination(enginePath(path("out")), "dxf");
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(engine.logWriteError(), 0);
    EXPECT_EQ(readIn("out", QStringLiteral("a.dxf")), "a");
}

} // namespace log_write_failure_test
