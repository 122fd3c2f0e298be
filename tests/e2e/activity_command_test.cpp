// --activity prints the journal's last records as a table in the language
// of the settings and ends with status 0, beside a hidden run that goes on.

#include "e2e_fixture.h"

#include <QDir>

using e2e_test::ProgramTest;

namespace
{

TEST_F(ProgramTest, ActivityPrintsTheLastRecordsBesideARunningInstance)
{
    StoreComplete();
    QProcess& running = Start({QStringLiteral("/h")});
    ASSERT_TRUE(WaitReady(running));

    const QString journal = Path(QStringLiteral("state/RZ"));
    ASSERT_TRUE(QDir().mkpath(journal));
    // A run's records and a last line cut short by a kill.
    Write(
        journal + QStringLiteral("/activity.jsonl"),
        R"({"time":"2027-01-04T09:05:12+01:00","source":"/srv/in/b.dxf","size":4096,)"
        R"("result":"not-copied","failed":[{"path":"/share/b.dxf","reason":"Permission denied"}]})"
        "\n"
        R"({"time":"2027-01-04T09:07:30+01:00","source":"/srv/in/plan.dxf","size":10,)"
        R"("result":"moved","reached":["/srv/out/plan.dxf"]})"
        "\n"
        R"({"time":"2027-01-04T09:08)");
    QFile store(StoreFile());
    ASSERT_TRUE(store.open(QIODevice::Append));
    store.write("language=2\n");
    store.close();

    const struct {
        QStringList arguments;
        QByteArray lines; // trailing spaces left out
    } cases[] = {
        {{QStringLiteral("--activity")},
         "Time                 File      Result      Where     Why\n"
         "2027-01-04 09:05:12  b.dxf     not copied  /share    Permission denied\n"
         "2027-01-04 09:07:30  plan.dxf  moved       /srv/out"},
        {{QStringLiteral("--activity"), QStringLiteral("1")},
         "Time                 File      Result  Where     Why\n"
         "2027-01-04 09:07:30  plan.dxf  moved   /srv/out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess& asked = Start(c.arguments);
        ASSERT_TRUE(Finished(asked));
        EXPECT_EQ(asked.exitCode(), 0);
        QByteArray lines;
        for (const QByteArray& line : asked.readAllStandardOutput().split('\n'))
            lines += line.trimmed() + '\n';
        EXPECT_EQ(lines.trimmed().toStdString(), c.lines.toStdString());
        EXPECT_EQ(asked.readAllStandardError(), QByteArray());
    }
    EXPECT_EQ(running.state(), QProcess::Running);
}

} // namespace
