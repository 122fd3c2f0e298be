#pragma once

// Small helpers that let tests use system commands (mkfifo, mount, ...)
// without calling the system themselves.
#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace test_support
{

// Runs a command to its end; answers its exit status (-1 when it did not
// start or was killed).
inline int runCommand(const QString& program, const QStringList& arguments,
                      QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(20000) || !process.waitForFinished(60000))
        return -1;
    if (output != nullptr)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

inline bool runningAsRoot()
{
    QByteArray out;
    return runCommand(QStringLiteral("id"), {QStringLiteral("-u")}, &out) == 0 &&
           out.trimmed() == "0";
}

// A tmpfs mounted on a new folder for the lifetime of the object (root
// only); mounted() says whether it worked.
class ScratchMount
{
public:
    ScratchMount(const QString& folder, const QString& options) : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted = runCommand(QStringLiteral("mount"),
                               {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                options, QStringLiteral("pelorix-test"), folder}) == 0;
    }
    ~ScratchMount()
    {
        if (m_mounted)
            runCommand(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;
    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

// A child process that runs a shell script until the object goes; ready()
// waits until the script printed its first line.
class ShellChild
{
public:
    explicit ShellChild(const QString& script)
    {
        m_process.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    }
    ~ShellChild()
    {
        m_process.kill();
        m_process.waitForFinished(20000);
    }
    ShellChild(const ShellChild&) = delete;
    ShellChild& operator=(const ShellChild&) = delete;
    bool ready()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(20000))
                return false;
        }
        return true;
    }

private:
    QProcess m_process;
};

} // namespace test_support
