// The Linux error log's own rules: sections match without regard to ASCII
// case, keys exactly, lines end in "\n"; and its place beside the program.
// The copy run's log rules are tested on both editions in tests/core.
#include "copy_run_fixture.h"

#include <QCoreApplication>

namespace error_log_test
{

const QByteArray kA = "contents of a\n";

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
