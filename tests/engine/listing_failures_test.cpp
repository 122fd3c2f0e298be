// A search that cannot be made fails for its own destination only, and is
// told: an extension no file name can carry, a source folder that cannot
// be read.
#include "copy_run_fixture.h"

#include "platform/linux/system_error.h"
#include "shell/qt/qt_texts.h"

namespace listing_failures_test
{

const QByteArray kA = "contents of a\n";
const QByteArray kB = "contents of b\n";

TEST_F(CopyRunTest, BadExtensionFailsForItsDestinationAndTheOthersStillMove)
{
    // Builds "d", NUL, "xf". The NUL goes in as a QChar of its own, and no Linux file name can
    // hold that byte.
    const QString withNul = QStringLiteral("d") + QChar(0) + QStringLiteral("xf");
    struct Case {
        const char* name;
        QStringList extensions; // in destination-list order; "" binds out2
    };
    // The bad extension stands first, in the middle and last, so a good search is tried both
    // before and after a failing one.
    const Case cases[] = {
        {"slash first", {QStringLiteral("x/y"), QStringLiteral("dxf"), QStringLiteral("txt")}},
        {"slash between", {QStringLiteral("dxf"), QStringLiteral("../y"), QStringLiteral("txt")}},
        {"NUL last", {QStringLiteral("dxf"), QStringLiteral("txt"), withNul}},
    };
    // A folder whose name the bad pattern would walk into: its file must
    // not be listed in place of the source folder's own.
    ASSERT_TRUE(QDir(path("src")).mkpath(QStringLiteral("*.x")));
    writeIn("src", QStringLiteral("*.x/inner.dxf"), kB);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is compared as a whole below, so no case may start with lines left by the case
        // before.
        QFile::remove(logPath());
        // A run moves both files out of the source folder, so each case has to write them again.
        writeIn("src", QStringLiteral("a.dxf"), kA);
        writeIn("src", QStringLiteral("b.txt"), kB);
        engine.clearDestinations();
        QString bad;
        for (const QString& ext : c.extensions) {
            const bool good = ext == QLatin1String("dxf") || ext == QLatin1String("txt");
            // Good extensions share "out" and the bad one alone gets "out2", so a file found
            // through the bad pattern would show up there.
            engine.addDestination(enginePath(path(good ? "out" : "out2")), ext.toStdString());
            if (!good)
                bad = ext;
        }
        const QString pattern = path("src/*.") + bad;
        EXPECT_EQ(engine.runCopy(), 1);
        EXPECT_EQ(text(engine.errorReport()),
                  QStringLiteral("\n") + text(engine.errorText(platform::kErrBadNamePattern)) +
                      QStringLiteral("- L - ") + pattern);
        // The log holds the pattern as an INI key, hence escaped, while the report above carries
        // it unchanged.
        EXPECT_EQ(logText(), QStringLiteral("[LIST - 17.12.2024 09:05]\n") +
                                 platform::escapeIniKey(pattern) +
                                 QStringLiteral("=wasn't listed\n"));
        // Only the folder "*.x" stays behind, as its name ends in neither searched extension.
        EXPECT_EQ(namesIn("src"), QStringList{QStringLiteral("*.x")});
        EXPECT_EQ(readIn("out", QStringLiteral("a.dxf")), kA);
        EXPECT_EQ(readIn("out", QStringLiteral("b.txt")), kB);
        EXPECT_TRUE(namesIn("out2").isEmpty());
        EXPECT_EQ(readIn("src", QStringLiteral("*.x/inner.dxf")), kB);
    }
}

TEST_F(CopyRunTest, UnreadableSourceFolderIsToldAndAMissingOneIsNot)
{
    write(path("plain-file"), "a file, not a folder");
    struct Case {
        const char* source;
        int reason; // 0: nothing recorded
    };
    const Case cases[] = {
        {"missing", 0},
        {"plain-file", ENOTDIR},
    };
    // Two destinations mean two searches of one source folder. A failure recorded per search would
    // make runCopy return 2 instead of 1.
    engine.addDestination(enginePath(path("out")), "dxf");
    engine.addDestination(enginePath(path("out")), "txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        engine.setSourceFolder(enginePath(path(c.source)));
        // The entry names the folder itself and no "*.dxf" pattern, because reading the folder
        // fails before any extension matters.
        const QString expected = c.reason == 0
                                     ? QString()
                                     : QStringLiteral("\n") + text(engine.errorText(c.reason)) +
                                           QStringLiteral("- L - ") + path(c.source);
        // Told once, not once per destination.
        EXPECT_EQ(engine.runCopy(), c.reason == 0 ? 0 : 1);
        EXPECT_EQ(text(engine.errorReport()), expected);
        EXPECT_EQ(read(path("plain-file")), "a file, not a folder");
    }
    // Read once after both runs: the missing folder left no section and no line, so the log holds
    // just the entry of the second run.
    EXPECT_EQ(logText(), QStringLiteral("[LIST - 17.12.2024 09:05]\n") + path("plain-file") +
                             QStringLiteral("=wasn't listed\n"));
}

} // namespace listing_failures_test
