// The real program in a hidden run with failure messages: a source file
// that reached its destination but cannot be deleted is said on standard
// error as a file that was copied and stays in the source folder, not as
// one that was not copied, and is written to the log. Both as root (an
// immutable file) and as an unprivileged user (a source folder without
// write permission).

#include "e2e_fixture.h"

#include "shell/qt/qt_texts.h"
#include "support/system_commands.h"

#include <QFileInfo>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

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
    const QString program = ProgramCopy();
    const QString folder = Path(QStringLiteral("bin"));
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
        QStringLiteral("Pelorix: Některé soubory byly zkopírovány do cílových adresářů, ale nelze "
                       "je odstranit z výchozího adresáře.")))
        << errors.constData();
    EXPECT_FALSE(errors.contains("nebyly zkopírovany")) << "no copy failed";
    EXPECT_TRUE(InDestination(QStringLiteral("stuck.dxf")));
    EXPECT_TRUE(InSource(QStringLiteral("stuck.dxf")));
    QFile log(folder + QStringLiteral("/LogError.ini"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.startsWith("[DELETE - ")) << text.constData();
    EXPECT_TRUE(text.contains('\n' + stuck.toUtf8() + "=wasn't deleted\n")) << text.constData();
}

// The program run by an unprivileged user (nobody, when the test runs as
// root) on a source folder of that user without write permission: the copy
// lands, the delete is refused, and standard error says so in the
// configured language.
TEST_F(ProgramTest, UnprivilegedRunOnAFolderWithoutWritePermissionSaysTheFileStays)
{
    const bool root = runningAsRoot();
    const passwd* nobody = ::getpwnam("nobody");
    const group* nogroup = ::getgrnam("nogroup");
    if (root && (nobody == nullptr || nogroup == nullptr))
        GTEST_SKIP() << "no user nobody and group nogroup to run the program as";
    const uid_t user = root ? nobody->pw_uid : ::geteuid();
    const gid_t userGroup = root ? nogroup->gr_gid : ::getegid();
    WriteStore("from=" + Source().toUtf8() +
               "\nlanguage=2\nListCountExtension=1\nListExtension1=dxf\n"
               "ListCountDir=1\nListDir1=" +
               Destination().toUtf8() + "\nListDirExtension1=dxf\n");
    const QString stuck = Source() + QStringLiteral("/stuck.dxf");
    Write(stuck, "the drawing");
    // A folder the user may not write keeps the program's log out of it:
    // the log goes to the user's state folder.
    const QString program = ProgramCopy();
    const QString folder = Path(QStringLiteral("bin"));
    // Writable again at the end, so that the temporary folder goes away.
    struct Reopen {
        QStringList paths;
        ~Reopen()
        {
            for (const QString& path : paths)
                ::chmod(QFile::encodeName(path).constData(), 0755);
        }
    } reopen{{Source(), folder}};
    const auto set = [](const QString& path, mode_t mode, uid_t owner, gid_t ownerGroup) {
        const QByteArray name = QFile::encodeName(path);
        return ::chown(name.constData(), owner, ownerGroup) == 0 &&
               ::chmod(name.constData(), mode) == 0;
    };
    ASSERT_TRUE(set(m_root.path(), 0755, ::geteuid(), ::getegid()));
    ASSERT_TRUE(set(program, 0755, ::geteuid(), ::getegid()));
    ASSERT_TRUE(set(folder, 0555, ::geteuid(), ::getegid()));
    ASSERT_TRUE(set(Path(QStringLiteral("notify")), 0777, ::geteuid(), ::getegid()));
    for (const char* name : {"home", "config", "runtime", "state", "out"})
        ASSERT_TRUE(set(Path(QLatin1String(name)), 0700, user, userGroup)) << name;
    ASSERT_TRUE(set(StoreFile(), 0600, user, userGroup));
    ASSERT_TRUE(set(stuck, 0644, user, userGroup));
    ASSERT_TRUE(set(Source(), 0555, user, userGroup));

    const QStringList arguments{program, QStringLiteral("/h"), QStringLiteral("/m")};
    QProcess& run =
        root
            ? Start(QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                QStringLiteral("--clear-groups")} +
                        arguments,
                    QStringLiteral("setpriv"))
            : Start(arguments.mid(1), program);
    ASSERT_TRUE(WaitReady(run)) << run.readAllStandardError().constData();
    // A change starts a run, which finds the file that was there before;
    // the folder is opened for that one write only.
    ASSERT_EQ(::chmod(QFile::encodeName(Source()).constData(), 0755), 0);
    Write(Source() + QStringLiteral("/nudge.txt"), "n");
    ASSERT_EQ(::chmod(QFile::encodeName(Source()).constData(), 0555), 0);
    QByteArray errors;
    const QByteArray entry =
        platform::errorText(EACCES).trimmed().toUtf8() + " - D - " + stuck.toUtf8();
    ASSERT_TRUE(Eventually([&] {
        errors += run.readAllStandardError();
        return errors.contains(entry);
    })) << errors.constData();
    EXPECT_TRUE(errors.contains("Pelorix: Some files were copied to their destinations but could "
                                "not be removed from the source folder. They stay there and will "
                                "be copied again.\nPelorix: " +
                                entry))
        << errors.constData();
    EXPECT_FALSE(errors.contains("were not copied")) << errors.constData();
    EXPECT_TRUE(InDestination(QStringLiteral("stuck.dxf")));
    EXPECT_TRUE(InSource(QStringLiteral("stuck.dxf")));
    QFile log(Path(QStringLiteral("state/RZ/LogError.ini")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.startsWith("[DELETE - ")) << text.constData();
    EXPECT_TRUE(text.contains('\n' + stuck.toUtf8() + "=wasn't deleted\n")) << text.constData();
}

} // namespace
