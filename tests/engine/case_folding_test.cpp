// On a folder that does not tell letter case apart, a.dxf and A.DXF land
// on one target: the run never replaces a target it wrote from another
// source, and the second source stays.
#include "copy_run_fixture.h"

#include "platform/system_error.h"
#include "support/case_folding_mount.h"

namespace
{

using test_support::CaseFoldingMount;

const QByteArray kLower = "lower-case a\n";
const QByteArray kUpper = "UPPER-CASE A\n";

TEST_F(CopyRunTest, SecondSourceForOneCaseFoldedTargetStaysAndIsReported)
{
    CaseFoldingMount mount(path("folded-backing"), path("folded"));
    if (!mount.mounted())
        GTEST_SKIP() << mount.whyNot().toStdString();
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
        engine.addDestination(path(c.backupFolded ? "out" : "folded"), QStringLiteral("dxf"));
        engine.setBackupSwitch(c.backupFolded ? 1 : 0);
        engine.setBackupFolder(path("folded"));

        EXPECT_EQ(engine.runCopy(), 1);
        // One source moved into the folded folder, the other stayed.
        const QStringList stayed = namesIn("src");
        ASSERT_EQ(stayed.size(), 1) << stayed.join(QLatin1Char(' ')).toStdString();
        const bool upperStayed = stayed.first() == QLatin1String("A.DXF");
        const QByteArray moved = upperStayed ? kLower : kUpper;
        EXPECT_EQ(readIn("src", stayed.first()), upperStayed ? kUpper : kLower);
        const QStringList landed = namesIn("folded");
        ASSERT_EQ(landed.size(), 1);
        EXPECT_EQ(readIn("folded", landed.first()), moved);
        if (c.backupFolded) {
            EXPECT_EQ(namesIn("out"), landed) << "the stayed file's destination copy is skipped";
        }
        EXPECT_EQ(engine.errorReport(),
                  QStringLiteral("\n") + engine.errorText(platform::kErrTargetWrittenThisRun) +
                      QLatin1String(c.marker) + path("folded/") + stayed.first());
        // The next run moves the file that stayed, as any later file of a
        // name replaces the earlier one.
        EXPECT_EQ(engine.runCopy(), 0);
        EXPECT_TRUE(namesIn("src").isEmpty());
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
    engine.setBackupFolder(path("folded"));
    engine.setBackupSwitch(1);
    engine.addDestination(path("folded"), QStringLiteral("dxf"));
    engine.addDestination(path("out"), QStringLiteral("dxf"));
    EXPECT_EQ(engine.runCopy(), 0) << engine.errorReport().toStdString();
    EXPECT_EQ(engine.fileCount(), 2);
    EXPECT_EQ(readIn("folded", QStringLiteral("a.dxf")), kUpper);
    EXPECT_EQ(readIn("out", QStringLiteral("A.DXF")), kUpper);
    EXPECT_TRUE(namesIn("src").isEmpty());
}

} // namespace
