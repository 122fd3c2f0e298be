// What a copy keeps of its source on Linux: the permission bits and the
// modification time. The copy run's rules are tested on both editions in
// tests/core.

#include "copy_run_fixture.h"

namespace copy_permissions_test
{

const QByteArray kA = "contents of a\n";

TEST_F(CopyRunTest, CopyKeepsPermissionBitsAndModificationTime)
{
    // Owner, group and others (Qt's "user" bits repeat the owner's); 0666
    // has bits the usual creation mask takes away, so they must be put back.
    const QFile::Permissions modes[] = {
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
            QFile::ReadOther | QFile::WriteOther,
        QFile::ReadOwner,
    };
    const QDateTime stamp(QDate(2020, 2, 3), QTime(4, 5, 6, 789));
    engine.addDestination(enginePath(path("out")), "dxf");
    for (const QFile::Permissions mode : modes) {
        const QString source = path("src/a.dxf");
        write(source, kA);
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();
        ASSERT_TRUE(QFile::setPermissions(source, mode));
        EXPECT_EQ(engine.runCopy(), 0);
        const QFileInfo copy(path("out/a.dxf"));
        EXPECT_EQ(copy.lastModified(), stamp);
        EXPECT_EQ(copy.permissions() & QFile::Permissions(0x7077), mode) << int(mode);
        QFile::setPermissions(copy.filePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace copy_permissions_test
