// --help and --version answer on standard output and end with status 0
// without starting: no display is needed, and the settings folder (where
// the settings and the instance lock live) stays untouched.

#include "e2e_fixture.h"

using e2e_test::ProgramTest;

namespace
{

TEST_F(ProgramTest, HelpAndVersionAnswerWithoutStarting)
{
    const QString config = Path(QStringLiteral("config"));
    const QString state = Path(QStringLiteral("state"));
    const struct {
        QStringList arguments;
        QByteArray beginning;
        QList<QByteArray> facts;
    } cases[] = {
        {{QStringLiteral("--help")},
         "Usage: pelorix [/h] [/m]\n",
         {"  /h ", "  /m ", "  --version ", "Settings:  " + QFile::encodeName(config) + "/RZ.ini\n",
          "LogError.ini\n"}},
        {{QStringLiteral("--version")}, "Pelorix " PELORIX_VERSION "\n", {}},
        // The usage wins over the version, and over a hidden run.
        {{QStringLiteral("/h"), QStringLiteral("--version"), QStringLiteral("--help")},
         "Usage: pelorix [/h] [/m]\n",
         {"  --help "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess& program = Start(c.arguments);
        ASSERT_TRUE(Finished(program));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QByteArray out = program.readAllStandardOutput();
        EXPECT_TRUE(out.startsWith(c.beginning)) << out.constData();
        if (c.facts.isEmpty()) {
            EXPECT_EQ(out, c.beginning);
        }
        for (const QByteArray& fact : c.facts)
            EXPECT_TRUE(out.contains(fact)) << fact.constData() << "\n" << out.constData();
        EXPECT_EQ(program.readAllStandardError(), QByteArray());
        for (const QString& folder : {config, state})
            EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot |
                                             QDir::Hidden | QDir::System))
                << folder.toStdString();
    }
}

} // namespace
