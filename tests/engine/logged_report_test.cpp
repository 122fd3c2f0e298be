// The report of a run's failures for standard error: one line per failure,
// each name written as the log writes it, while the report shown in boxes
// keeps its form.
#include "copy_run_fixture.h"

#include "shell/qt/path_codec.h"

#include <fcntl.h>
#include <unistd.h>

namespace logged_report_test
{

TEST_F(CopyRunTest, LoggedReportHasOneLinePerFailureAndNamesAsTheLogWritesThem)
{
    const QString split = QStringLiteral("a\nb\\c.dxf");
    const QByteArray oddBytes = platform::encodePath(path("src")) + "/caf\xE9.dxf";
    const QString odd = platform::decodePath("caf\xE9.dxf");
    writeIn("src", split, "x");
    // By its bytes: QFile would name it in UTF-8, and QTemporaryDir cannot
    // remove it.
    const struct Unlink {
        QByteArray path;
        ~Unlink() { ::unlink(path.constData()); }
    } removed{oddBytes};
    const int fd = ::open(oddBytes.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    engine.addDestination(enginePath(path("missing")), "dxf");
    ASSERT_EQ(engine.runCopy(), 2);

    const QString reason = text(engine.errorText(ENOENT));
    QStringList logged = text(engine.errorReportAsLogged()).split(QLatin1Char('\n'));
    ASSERT_EQ(logged.size(), 3) << text(engine.errorReportAsLogged()).toStdString();
    EXPECT_EQ(logged.takeFirst(), QString());
    logged.sort();
    const QString prefix = reason.trimmed() + QStringLiteral(" - W - ") + path("missing/");
    EXPECT_EQ(logged, (QStringList{prefix + QStringLiteral("a\\x0Ab\\\\c.dxf"),
                                   prefix + QStringLiteral("caf\\xE9.dxf")}));

    const QString shown = text(engine.errorReport());
    for (const QString& name : {split, platform::displayPath(odd)})
        EXPECT_TRUE(shown.contains(reason + QStringLiteral("- W - ") + path("missing/") + name))
            << shown.toStdString();
}

TEST_F(CopyRunTest, LoggedReportOfARunWithoutFailuresIsEmpty)
{
    writeIn("src", QStringLiteral("a.dxf"), "x");
    engine.addDestination(enginePath(path("out")), "dxf");
    ASSERT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(text(engine.errorReportAsLogged()), QString());
}

} // namespace logged_report_test
