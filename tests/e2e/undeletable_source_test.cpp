// The real program in a hidden run with failure messages: a source file
// that reached its destination but cannot be deleted is shown as a failure
// and written to the log beside the program.

#include "e2e_fixture.h"

#include "support/system_commands.h"

#include <QFileInfo>

using e2e_test::ProgramTest;
using test_support::runCommand;
using test_support::runningAsRoot;

namespace
{

// Makes a file immutable for the lifetime of the object.
class Immutable
{
public:
    explicit Immutable(const QString& path) : m_path(path)
    {
        m_set = runCommand(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    ~Immutable()
    {
        if (m_set)
            runCommand(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool set() const { return m_set; }

private:
    QString m_path;
    bool m_set = false;
};

TEST_F(ProgramTest, SourceThatCannotBeDeletedIsShownAndLogged)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "an immutable file needs root";
    StoreComplete();
    const QString folder = Path(QStringLiteral("bin"));
    QDir().mkpath(folder);
    const QString program = folder + QStringLiteral("/pelorix");
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELORIX_BINARY), program));
    QFile::setPermissions(program, QFileInfo(QStringLiteral(PELORIX_BINARY)).permissions());
    const QString stuck = Source() + QStringLiteral("/stuck.dxf");
    Write(stuck, "the drawing");
    const Immutable immutable(stuck);
    if (!immutable.set())
        GTEST_SKIP() << "this file system has no immutable files";

    QProcess& run = Start({QStringLiteral("/h"), QStringLiteral("/m")}, program);
    ASSERT_TRUE(WaitReady(run));
    // A change starts a run, which finds the file that was there before.
    Write(Source() + QStringLiteral("/nudge.txt"), "n");
    QByteArray errors;
    const QByteArray entry = "- D - " + stuck.toUtf8();
    ASSERT_TRUE(Eventually([&] {
        errors += run.readAllStandardError();
        return errors.contains(entry);
    })) << errors.constData();
    EXPECT_TRUE(QString::fromUtf8(errors).contains(
        QStringLiteral("Pelorix: Některé soubory nebyly zkopírovany!")))
        << errors.constData();
    EXPECT_TRUE(InDestination(QStringLiteral("stuck.dxf")));
    EXPECT_TRUE(InSource(QStringLiteral("stuck.dxf")));
    QFile log(folder + QStringLiteral("/LogError.ini"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.startsWith("[DELETE - ")) << text.constData();
    EXPECT_TRUE(text.contains('\n' + stuck.toUtf8() + "=wasn't deleted\n")) << text.constData();
}

} // namespace
