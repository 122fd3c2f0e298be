// Two starts through two symbolic links to one settings file are two starts
// on one configuration: the second ends at once, as it does on the file
// itself.

#include "e2e_fixture.h"

#include <unistd.h>

using e2e_test::ProgramTest;

namespace
{

TEST_F(ProgramTest, SecondStartThroughAnotherLinkToTheSettingsEndsAtOnce)
{
    // config/RZ.ini -> ../shared/RZ.ini, config2/RZ.ini -> <root>/shared/RZ.ini
    for (const char* folder : {"shared", "config2"})
        ASSERT_TRUE(QDir().mkpath(Path(QLatin1String(folder))));
    const QByteArray shared = QFile::encodeName(Path(QStringLiteral("shared/RZ.ini")));
    ASSERT_EQ(symlink("../shared/RZ.ini", QFile::encodeName(StoreFile()).constData()), 0);
    ASSERT_EQ(symlink(shared.constData(),
                      QFile::encodeName(Path(QStringLiteral("config2/RZ.ini"))).constData()),
              0);
    StoreComplete(); // written through the first link

    QProcess& first = Start({QStringLiteral("/h")});
    ASSERT_TRUE(WaitReady(first));
    QProcess& second =
        Start({QStringLiteral("/h")}, QStringLiteral(PELORIX_BINARY),
              {QStringLiteral("XDG_CONFIG_HOME=") + Path(QStringLiteral("config2"))});
    ASSERT_TRUE(Finished(second));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().isEmpty());
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("shared/pelorix.lock"))));
    EXPECT_EQ(first.state(), QProcess::Running);
    Drop(QStringLiteral("one.dxf"));
    EXPECT_TRUE(Eventually([this] { return InDestination(QStringLiteral("one.dxf")); }));
}

} // namespace
