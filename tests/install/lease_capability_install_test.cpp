// The capability CAP_LEASE, and nothing more, for the installed program:
// the Debian package's postinst sets it when the package is configured, and
// `cmake --install` as root sets it on the program it installs.

#include "install/installed_tree.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace
{

const QString kTemplate = QStringLiteral(PELORIX_SOURCE_DIR "/cmake/postinst.in");
const QString kPostinst = QStringLiteral(PELORIX_BUILD_DIR "/debian/postinst");
const QString kPlaceholder = QStringLiteral("@PELORIX_PACKAGED_PROGRAM@");

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// setcap and getcap live in the administrator's folders, which an ordinary
// PATH lacks.
QString capabilityTool(const QString& name)
{
    const QString found = findTool(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(
                                 name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                           : found;
}

// The capabilities of a file as getcap shows them ("cap_lease=ep"), empty
// when it has none.
QString fileCapabilities(const QString& file)
{
    const ProgramRun run = runProgram(capabilityTool(QStringLiteral("getcap")), {file});
    const QString shown = run.out.trimmed();
    return shown.startsWith(file + u' ') ? shown.mid(file.size() + 1).trimmed() : QString();
}

bool canSetCapabilities()
{
    return ::geteuid() == 0 && !capabilityTool(QStringLiteral("setcap")).isEmpty() &&
           !capabilityTool(QStringLiteral("getcap")).isEmpty();
}

// Whether the file system of folder keeps file capabilities: tried on a
// probe file.
bool capabilitiesWorkIn(const QString& folder)
{
    const QString probe = folder + QStringLiteral("/capability-probe");
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    const ProgramRun run = runProgram(capabilityTool(QStringLiteral("setcap")),
                                      {QStringLiteral("cap_lease+ep"), probe});
    const bool works = run.finished && run.exitCode == 0 &&
                       fileCapabilities(probe) == QStringLiteral("cap_lease=ep");
    QFile::remove(probe);
    return works;
}

} // namespace

// The script the package carries is the template for /usr/bin/pelorix,
// executable, and valid for sh.
TEST(LeaseCapabilityInstall, ThePackagesPostinstIsTheTemplateForUsrBinPelorix)
{
    QString expected = readText(kTemplate);
    ASSERT_TRUE(expected.contains(kPlaceholder)) << kTemplate.toStdString();
    expected.replace(kPlaceholder, QStringLiteral("/usr/bin/pelorix"));
    EXPECT_EQ(readText(kPostinst), expected);
    EXPECT_TRUE(QFile::permissions(kPostinst).testFlag(QFile::ExeOther));
    const ProgramRun check =
        runProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-n"), kPostinst});
    ASSERT_TRUE(check.finished);
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
}

// The postinst run for real on a copy of the program: configuring gives it
// cap_lease=ep and nothing else; other calls leave it alone; without
// setcap it says so and the package still configures.
TEST(LeaseCapabilityInstall, ThePostinstGivesCapLeaseWhenThePackageIsConfigured)
{
    if (!canSetCapabilities())
        GTEST_SKIP() << "needs root and setcap/getcap (libcap2-bin)";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    if (!capabilitiesWorkIn(folder.path()))
        GTEST_SKIP() << "file capabilities do not work on the file system of "
                     << folder.path().toStdString();
    const QString noSetcapPath = QStringLiteral("/usr/bin:/bin");
    const bool setcapOutsidePath =
        QStandardPaths::findExecutable(QStringLiteral("setcap"), noSetcapPath.split(u':'))
            .isEmpty();
    const struct {
        const char* name;
        const char* argument;
        bool withSetcap;
        const char* capabilities;
        const char* said;
    } cases[] = {
        {"configure", "configure", true, "cap_lease=ep", ""},
        {"abort-upgrade", "abort-upgrade", true, "", ""},
        {"configure without setcap", "configure", false, "", "setcap (libcap2-bin) is missing"},
    };
    int row = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        if (!test.withSetcap && !setcapOutsidePath)
            continue; // setcap lies on every PATH here
        const QString program = folder.filePath(QStringLiteral("pelorix-%1").arg(row));
        const QString script = folder.filePath(QStringLiteral("postinst-%1").arg(row++));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELORIX_BINARY), program));
        QFile out(script);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(readText(kTemplate).replace(kPlaceholder, program).toUtf8());
        out.close();
        const QString path = test.withSetcap
                                 ? QStringLiteral("/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/"
                                                  "bin:/sbin:/bin")
                                 : noSetcapPath;
        const ProgramRun run =
            runProgram(QStringLiteral("/bin/sh"), {script, QString::fromUtf8(test.argument)},
                       {{QStringLiteral("PATH"), path}});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(fileCapabilities(program), QString::fromUtf8(test.capabilities));
        if (*test.said == '\0') {
            EXPECT_EQ(run.err, QString());
        } else {
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(test.said))) << run.err.toStdString();
        }
    }
}

// `cmake --install` as root gives the installed program cap_lease=ep and
// nothing else; otherwise the install says why the program runs without it.
TEST(LeaseCapabilityInstall, AnInstallAsRootGivesTheProgramCapLease)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    if (!canSetCapabilities()) {
        EXPECT_TRUE(tree.log().contains(QStringLiteral("runs without CAP_LEASE")))
            << tree.log().toStdString();
        return;
    }
    if (!capabilitiesWorkIn(tree.prefix()))
        GTEST_SKIP() << "file capabilities do not work on the file system of "
                     << tree.prefix().toStdString();
    EXPECT_EQ(fileCapabilities(tree.path(QStringLiteral("bin/pelorix"))),
              QStringLiteral("cap_lease=ep"))
        << tree.log().toStdString();
}
