// The real program never moves a file that is still being written: a
// writer that pauses with its file open longer than the settle window, a
// writer of another user, a writer through a shared mapping, and a writer
// behind a FUSE mount, which the program sees only by listing. A file that
// is open only for reading moves as usual. In every case the destination
// finally holds every byte, and the source goes only after the writer is
// done.

#include "e2e_fixture.h"

#include "support/case_folding_mount.h"
#include "support/system_commands.h"
#include "support/writer_process.h"

#include <QFile>

using e2e_test::ProgramTest;
using test_support::runningAsRoot;

namespace
{

class WriterGuardTest : public ProgramTest
{
protected:
    // The writer is done: the file arrives whole and leaves the source.
    void ArrivesWhole(const QString& name, const QByteArray& expected)
    {
        const QString target = Destination() + QLatin1Char('/') + name;
        ASSERT_TRUE(Eventually([&] { return !InSource(name) && Contents(target) == expected; }))
            << name.toStdString() << ": " << Contents(target).size() << " of " << expected.size()
            << " bytes";
    }
    void PausingWriter(bool programAsNobody);
    // Lets the program's user, and any other, write in the test's folders.
    void ShareFolders()
    {
        for (const char* name :
             {"", "home", "config", "runtime", "state", "src", "out", "notify", "config/RZ.ini"})
            QFile::setPermissions(Path(QLatin1String(name)), QFileDevice::Permissions(0x7777));
    }
};

// A writer writes, pauses with its file open while a copy run passes,
// writes more and closes; the program runs as our own user or as nobody.
void WriterGuardTest::PausingWriter(bool programAsNobody)
{
    StoreComplete();
    ShareFolders();
    QProcess& program =
        programAsNobody
            ? Start({QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                     QStringLiteral("--clear-groups"), QStringLiteral(PELORIX_BINARY),
                     QStringLiteral("/h")},
                    QStringLiteral("setpriv"))
            : Start({QStringLiteral("/h")});
    ASSERT_TRUE(WaitReady(program)) << program.readAllStandardError().constData();
    const QString path = Source() + QStringLiteral("/drawing.dxf");
    WriterProcess writer;
    Do(writer, QStringLiteral("open-write"), path);
    Do(writer, QStringLiteral("write 100000"));
    RunHasPassed(QStringLiteral("marker.dxf"));
    EXPECT_TRUE(InSource(QStringLiteral("drawing.dxf"))) << "moved while its writer paused";
    EXPECT_FALSE(InDestination(QStringLiteral("drawing.dxf")));
    Do(writer, QStringLiteral("write 100000"));
    Do(writer, QStringLiteral("close"));
    ArrivesWhole(QStringLiteral("drawing.dxf"), QByteArray(100000, 'a') + QByteArray(100000, 'b'));
}

TEST_F(WriterGuardTest, AWriterThatPausesWithItsFileOpenLosesNoByte)
{
    PausingWriter(false);
}

TEST_F(WriterGuardTest, AnotherUsersPausingWriterLosesNoByte)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "only root can run the program as another user";
    // The program runs as nobody and cannot see the writer (root) in /proc,
    // nor take a lease on its file: inotify alone tells.
    PausingWriter(true);
}

TEST_F(WriterGuardTest, AWriterThroughASharedMappingLosesNoByte)
{
    StoreComplete();
    QProcess& program = Start({QStringLiteral("/h")});
    ASSERT_TRUE(WaitReady(program));
    // Mapped elsewhere, then moved in with its mapping.
    const QString staging = Path(QStringLiteral("staging-mapped.dxf"));
    Write(staging, QByteArray(8192, 'o'));
    WriterProcess writer;
    Do(writer, QStringLiteral("open-rdwr"), staging);
    Do(writer, QStringLiteral("map 8192"));
    Do(writer, QStringLiteral("close"));
    ASSERT_TRUE(QFile::rename(staging, Source() + QStringLiteral("/mapped.dxf")));
    RunHasPassed(QStringLiteral("marker.dxf"));
    EXPECT_TRUE(InSource(QStringLiteral("mapped.dxf"))) << "moved while mapped for writing";
    Do(writer, QStringLiteral("map-write"));
    Do(writer, QStringLiteral("unmap"));
    ArrivesWhole(QStringLiteral("mapped.dxf"), QByteArray(8192, 'm'));
}

TEST_F(WriterGuardTest, AFileOpenOnlyForReadingMovesAsUsual)
{
    StoreComplete();
    QProcess& program = Start({QStringLiteral("/h")});
    ASSERT_TRUE(WaitReady(program));
    const QString staging = Path(QStringLiteral("staging-read.dxf"));
    Write(staging, "finished");
    WriterProcess reader;
    Do(reader, QStringLiteral("open-read"), staging);
    ASSERT_TRUE(QFile::rename(staging, Source() + QStringLiteral("/read.dxf")));
    ArrivesWhole(QStringLiteral("read.dxf"), "finished");
}

TEST_F(WriterGuardTest, AWriterBehindAFuseMountLosesNoByte)
{
    const QString backing = Path(QStringLiteral("backing"));
    const QString mounted = Path(QStringLiteral("share"));
    test_support::CaseFoldingMount mount(backing, mounted);
    if (!mount.mounted())
        GTEST_SKIP() << mount.whyNot().toStdString();
    WriteStore("from=" + mounted.toUtf8() +
               "\nbackupenable=0\nListCountExtension=1\nListExtension1=dxf\n"
               "ListCountDir=1\nListDir1=" +
               Destination().toUtf8() + "\nListDirExtension1=dxf\n");
    QProcess& program = Start({QStringLiteral("/h")});
    ASSERT_TRUE(WaitReady(program));
    // Another machine writes the share: here, a writer behind the mount,
    // whose writes raise no event that the program could see.
    WriterProcess writer;
    Do(writer, QStringLiteral("open-write"), backing + QStringLiteral("/remote.dxf"));
    QByteArray written;
    // Three listing intervals of writing, with pauses longer than the quiet
    // window of the settle control but shorter than the listing interval.
    for (int chunk = 0; chunk < 15; ++chunk) {
        Do(writer, QStringLiteral("write 1000"));
        written += QByteArray(1000, char('a' + chunk));
        QTest::qWait(300); // the writer's pause
        ASSERT_FALSE(InDestination(QStringLiteral("remote.dxf"))) << "moved during chunk " << chunk;
    }
    Do(writer, QStringLiteral("close"));
    const QString target = Destination() + QStringLiteral("/remote.dxf");
    ASSERT_TRUE(Eventually([&] {
        return !QFile::exists(backing + QStringLiteral("/remote.dxf")) &&
               Contents(target) == written;
    })) << Contents(target).size()
        << " of " << written.size() << " bytes";
    program.terminate();
    ASSERT_TRUE(Finished(program));
}

} // namespace
