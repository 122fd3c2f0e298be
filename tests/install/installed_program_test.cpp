#include "install/installed_tree.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace
{

// Environment of a hidden run without a display, with its own home and
// XDG folders under base. No runtime folder: the instance lock then lives
// in the configuration folder, and no folder owned by another user is
// handed to the run.
QMap<QString, QString> headlessEnvironment(const QString& base)
{
    return {
        {QStringLiteral("HOME"), base + QStringLiteral("/home")},
        {QStringLiteral("XDG_CONFIG_HOME"), base + QStringLiteral("/home/config")},
        {QStringLiteral("XDG_STATE_HOME"), base + QStringLiteral("/home/state")},
    };
}
const QStringList kNoDisplay = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                QStringLiteral("QT_QPA_PLATFORM"),
                                QStringLiteral("XDG_RUNTIME_DIR")};

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the folders of a run under base, open to every user, so that the
// run may also be made as an unprivileged user.
bool makeOpenFolders(const QString& base, const QStringList& folders)
{
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                      QFile::ExeOther;
    if (!QFile::setPermissions(base, open))
        return false;
    for (const QString& folder : folders) {
        const QString path = base + u'/' + folder;
        if (!QDir().mkpath(path) || !QFile::setPermissions(path, open))
            return false;
    }
    return true;
}

} // namespace

// The installed program starts: without a display and with nothing
// configured, the hidden run says what is missing and ends with status 1.
TEST(InstalledProgram, HiddenRunWithoutConfigurationEndsWithStatus1)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    ASSERT_TRUE(makeOpenFolders(base.path(), {QStringLiteral("home/config")}));
    const ProgramRun run =
        runProgram(tree.path(QStringLiteral("bin/pelorix")), {QStringLiteral("/h")},
                   headlessEnvironment(base.path()), kNoDisplay);
    ASSERT_TRUE(run.finished) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 1);
    // The message, in the default language; Qt may have written notes of
    // its own before it.
    EXPECT_TRUE(run.err.contains(QRegularExpression(QStringLiteral("(^|\\n)Pelorix: \\S"))))
        << run.err.toStdString();
}

// A program folder the user cannot write to (the installed /usr/bin): a
// failed copy is logged in $XDG_STATE_HOME/RZ/LogError.ini instead. Run as
// root, the program runs as the user nobody, since root may write into any
// folder whatever its permissions say.
TEST(InstalledProgram, FailedCopyIsLoggedInTheStateFolderWhenTheProgramFolderIsReadOnly)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    QStringList prefixArguments;
    QString launcher;
    if (::geteuid() == 0) {
        launcher = findTool(QStringLiteral("setpriv"));
        if (launcher.isEmpty())
            GTEST_SKIP() << "running as root without setpriv (util-linux) to run as another user";
        prefixArguments = {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                           QStringLiteral("--clear-groups")};
    }

    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString base = temporary.path();
    ASSERT_TRUE(makeOpenFolders(base, {QStringLiteral("home/config"), QStringLiteral("home/state"),
                                       QStringLiteral("run"), QStringLiteral("src"),
                                       QStringLiteral("dst")}));
    // The program in a folder of its own, made read-only.
    const QString programFolder = base + QStringLiteral("/program");
    const QString program = programFolder + QStringLiteral("/pelorix");
    ASSERT_TRUE(QDir().mkpath(programFolder));
    ASSERT_TRUE(QFile::copy(tree.path(QStringLiteral("bin/pelorix")), program));
    ASSERT_TRUE(QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadGroup | QFile::ExeGroup |
                                                         QFile::ReadOther | QFile::ExeOther));

    // One destination that takes the file, one that cannot (it does not
    // exist): the file moves, and its failed copy is logged.
    const QString missing = base + QStringLiteral("/missing");
    const QString settings = base + QStringLiteral("/home/config/RZ.ini");
    ASSERT_TRUE(writeFile(settings, QStringLiteral("[RZQOLM]\nfrom=%1/src\nListCountExtension=1\n"
                                                   "ListExtension1=dxf\nListCountDir=2\n"
                                                   "ListDir1=%1/dst\nListDirExtension1=dxf\n"
                                                   "ListDir2=%2\nListDirExtension2=dxf\n")
                                        .arg(base, missing)
                                        .toUtf8()));
    ASSERT_TRUE(QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::WriteGroup |
                                                    QFile::ReadOther | QFile::WriteOther));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : kNoDisplay)
        environment.remove(name);
    const auto variables = headlessEnvironment(base);
    for (auto it = variables.begin(); it != variables.end(); ++it)
        environment.insert(it.key(), it.value());
    process.setProcessEnvironment(environment);
    if (launcher.isEmpty())
        process.start(program, {QStringLiteral("/h")});
    else
        process.start(launcher, prefixArguments + QStringList{program, QStringLiteral("/h")});
    ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();

    // The watcher opens on its first tick, which may come after the file
    // was written: until a run has logged, write the file again every two
    // seconds (rarely enough for the folder to settle in between).
    const QString stateLog = base + QStringLiteral("/home/state/RZ/LogError.ini");
    const QString source = base + QStringLiteral("/src/a.dxf");
    const QByteArray expectedLine = (missing + QStringLiteral("/a.dxf=wasn't copy")).toUtf8();
    QDeadlineTimer deadline(20000);
    for (int tick = 0; !readFile(stateLog).contains(expectedLine) && !deadline.hasExpired() &&
                       process.state() == QProcess::Running;
         ++tick) {
        if (tick % 10 == 0)
            writeFile(source, "drawing");
        QTest::qWait(200);
    }
    process.terminate();
    const bool ended = process.waitForFinished(20000);
    if (!ended)
        process.kill();
    const QString errors = QString::fromUtf8(process.readAllStandardError());

    EXPECT_TRUE(readFile(stateLog).contains(expectedLine)) << errors.toStdString();
    EXPECT_TRUE(readFile(stateLog).startsWith("[WHERE - ")) << readFile(stateLog).toStdString();
    EXPECT_FALSE(QFile::exists(programFolder + QStringLiteral("/LogError.ini")));
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("/dst/a.dxf")));
    ASSERT_TRUE(ended);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << errors.toStdString();
}
