// The real program on a hand-edited RZ.ini: the section and keys in any
// letter case, and a backup switch of 2, make a complete configuration
// with the backup on.

#include "e2e_fixture.h"

#include <QDir>

using e2e_test::ProgramTest;

namespace
{

TEST_F(ProgramTest, HandEditedKeysInAnyLetterCaseMoveAndBackUp)
{
    const QString backup = Path(QStringLiteral("bak"));
    ASSERT_TRUE(QDir().mkpath(backup));
    Write(StoreFile(), "[rzqolm]\nFROM=" + Source().toUtf8() + "\nBackup=" + backup.toUtf8() +
                           "\nBackupEnable=2\nlistcountextension=1\nLISTEXTENSION1=dxf\n"
                           "ListCountDIR=1\nlistdir1=" +
                           Destination().toUtf8() + "\nListDirExtension1=dxf\n");
    QProcess& program = Start({QStringLiteral("/h")});
    ASSERT_TRUE(WaitReady(program)) << program.readAllStandardError().constData();
    Drop(QStringLiteral("drawing.dxf"), "the drawing");
    ASSERT_TRUE(Eventually([this] { return !InSource(QStringLiteral("drawing.dxf")); }));
    EXPECT_TRUE(InDestination(QStringLiteral("drawing.dxf")));
    QFile copy(backup + QStringLiteral("/drawing.dxf"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << "the backup copy";
    EXPECT_EQ(copy.readAll(), QByteArray("the drawing"));
}

} // namespace
