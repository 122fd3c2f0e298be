// The outcome of a run whose copies go on threads of their own, where only
// Linux gets there: a destination on a small tmpfs that fills up, and a run
// as another user, which takes no lease on root's files. The outcome's
// rules are tested on both editions in tests/core.
#include "copy_run_fixture.h"

#include "core/concurrent_run_fixture.h"
#include "support/system_commands.h"

#include <QDir>
#include <QProcess>

namespace concurrent_run_test
{

using core_test::ConcurrentRunTest;
using core_test::RunCase;
using test_support::runningAsRoot;
using test_support::ScratchMount;

TEST_F(ConcurrentRunTest, ADestinationThatFillsUpIsTheOnlyOneThatFails)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    folder.folder("case/full");
    ScratchMount full(::text(path("case/full")), QStringLiteral("size=64k"));
    ASSERT_TRUE(full.mounted());
    const std::vector<std::string> both = {"big.dxf", "small.dxf"};
    const RunCase fillsUp = {
        "a destination that fills up",
        {{"big.dxf", 512 * 1024}, {"small.dxf", 1024}},
        {{"full", "dxf"}, {"out1", "dxf"}},
        "bak",
        {{"full", {"small.dxf"}}, {"out1", both}, {"bak", both}},
        {"big.dxf"},
        {{"W", "full/big.dxf", ENOSPC}},
        {"WHERE", "full/big.dxf"},
    };
    expectOutcome(fillsUp, "case");
    EXPECT_EQ(leftovers(path("case/full")), std::vector<std::string>{});
}

TEST_F(CopyRunTest, WithoutLeasesTheOutcomeIsTheSame)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "running the copy as another user needs root";
    // As nobody, the run may delete root's files in a shared folder but
    // takes no lease on them: every delete asks the file system afresh.
    ASSERT_TRUE(QFile::setPermissions(root.path(), QFile::Permissions(0x7755)));
    const QString share = path("share");
    ASSERT_TRUE(QDir().mkpath(share));
    ASSERT_TRUE(QDir().mkpath(path("out2")));
    for (const char* folder : {"share", "out", "out2", "log"})
        ASSERT_EQ(test_support::runCommand(QStringLiteral("chmod"),
                                           {QStringLiteral("777"), path(folder)}),
                  0);
    const QStringList names = {QStringLiteral("a.dxf"), QStringLiteral("b.dxf"),
                               QStringLiteral("c.dxf")};
    for (const QString& name : names)
        write(share + QLatin1Char('/') + name, name.toUtf8());
    const QString helper = path("copy_run_once");
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELORIX_COPY_RUN_ONCE), helper));
    ASSERT_TRUE(QFile::setPermissions(helper, QFile::Permissions(0x7755)));

    QProcess run;
    run.start(QStringLiteral("setpriv"),
              {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
               QStringLiteral("--clear-groups"), helper, logPath(), share, path("out"),
               QStringLiteral("dxf"), path("missing"), QStringLiteral("dxf"), path("out2"),
               QStringLiteral("dxf")});
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    QString expected = QStringLiteral("3");
    for (const QString& name : names)
        expected += QStringLiteral("\n") + text(engine.errorText(ENOENT)) +
                    QStringLiteral("- W - ") + path("missing/") + name;
    EXPECT_EQ(QString::fromLocal8Bit(run.readAllStandardOutput()), expected + QLatin1Char('\n'));
    EXPECT_EQ(namesIn("out"), names);
    EXPECT_EQ(namesIn("out2"), names);
    EXPECT_TRUE(namesIn(share).isEmpty());
    for (const QString& name : names)
        EXPECT_EQ(readIn("out2", name), name.toUtf8());
}

} // namespace concurrent_run_test
