#include "install/installed_tree.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace
{

const QString kUnit = QStringLiteral("lib/systemd/user/pelorix.service");

} // namespace

// The unit runs the installed program hidden, by its absolute path in the
// prefix that was installed to.
TEST(SystemdUnit, StartsTheInstalledProgramHidden)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    const auto service = readKeyFileGroup(tree.path(kUnit), QStringLiteral("[Service]"));
    const QString program = tree.path(QStringLiteral("bin/pelorix"));
    EXPECT_EQ(service.value(QStringLiteral("ExecStart")), program + QStringLiteral(" /h"));
    EXPECT_TRUE(QFileInfo(program).isExecutable());
}

// Ready once the watch is open (however long the source folder takes to
// appear), stopped with SIGTERM (which closes Pelorix like a hidden run's
// close request), restarted after a crash but not after an incomplete
// configuration, and without a display even inside a desktop session.
TEST(SystemdUnit, HasTheServiceKeys)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    const auto service = readKeyFileGroup(tree.path(kUnit), QStringLiteral("[Service]"));
    const struct {
        const char* key;
        const char* value;
    } expected[] = {
        {"Type", "notify"},
        {"TimeoutStartSec", "infinity"},
        {"Restart", "on-failure"},
        {"KillSignal", "SIGTERM"},
        {"RestartPreventExitStatus", "1 2"},
        {"UnsetEnvironment", "DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM"},
    };
    for (const auto& row : expected)
        EXPECT_EQ(service.value(QString::fromUtf8(row.key)), QString::fromUtf8(row.value))
            << row.key;
    const auto install = readKeyFileGroup(tree.path(kUnit), QStringLiteral("[Install]"));
    EXPECT_EQ(install.value(QStringLiteral("WantedBy")), QStringLiteral("default.target"));
    const auto unit = readKeyFileGroup(tree.path(kUnit), QStringLiteral("[Unit]"));
    EXPECT_FALSE(unit.value(QStringLiteral("Description")).isEmpty());
}

TEST(SystemdUnit, PassesSystemdAnalyzeVerify)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    const QString analyze = findTool(QStringLiteral("systemd-analyze"));
    if (analyze.isEmpty())
        GTEST_SKIP() << "systemd-analyze is not installed";
    // --man=no: the manual page is installed in the temporary prefix only,
    // where man does not look for it.
    const ProgramRun run = runProgram(
        analyze, {QStringLiteral("verify"), QStringLiteral("--man=no"), tree.path(kUnit)});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << (run.out + run.err).toStdString();
}

// The unit leaves the program the capability CAP_LEASE that its file
// carries: no NoNewPrivileges=yes, none of the settings that imply it
// (systemd.exec(5)), no bounding set and no user namespace of its own.
TEST(SystemdUnit, KeepsTheProgramsFileCapabilityUsable)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    const auto service = readKeyFileGroup(tree.path(kUnit), QStringLiteral("[Service]"));
    const QString noNewPrivileges = service.value(QStringLiteral("NoNewPrivileges")).toLower();
    for (const char* yes : {"yes", "true", "on", "1"})
        EXPECT_NE(noNewPrivileges, QLatin1String(yes));
    for (const char* key :
         {"DynamicUser", "LockPersonality", "MemoryDenyWriteExecute", "PrivateDevices",
          "ProtectClock", "ProtectHostname", "ProtectKernelLogs", "ProtectKernelModules",
          "ProtectKernelTunables", "RestrictAddressFamilies", "RestrictNamespaces",
          "RestrictRealtime", "RestrictSUIDSGID", "SystemCallArchitectures", "SystemCallFilter",
          "SystemCallLog", "CapabilityBoundingSet", "PrivateUsers", "SecureBits"})
        EXPECT_FALSE(service.contains(QLatin1String(key))) << key;
}
