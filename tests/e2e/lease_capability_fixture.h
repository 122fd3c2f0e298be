#pragma once

// The program as the Debian package installs it: a copy of the build's
// program that carries the file capability CAP_LEASE, run as an
// unprivileged user of its own (a user id without an account), while
// writers run as another user (nobody). The program owns its home, XDG
// folders, destination and source folder; the source folder (mode 1777)
// and a staging folder on the same file system are open to the writers.

#include "e2e_fixture.h"

#include "support/system_commands.h"
#include "support/writer_process.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace e2e_test
{

class LeaseCapabilityTest : public ProgramTest
{
protected:
    // A system tool, also from the administrator's folders that an
    // ordinary PATH lacks.
    static QString Tool(const QString& name)
    {
        const QString found = QStandardPaths::findExecutable(name);
        return found.isEmpty() ? QStandardPaths::findExecutable(
                                     name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                               : found;
    }

    // A user id without an account, the same as its group id: the
    // program's user, whom no other process of the machine shares.
    static uid_t ThrowawayUser()
    {
        uid_t uid = 47000;
        while (::getpwuid(uid) != nullptr)
            ++uid;
        return uid;
    }

    // A copy of the build's program in a folder of its own that everyone
    // may read, with cap_lease+ep; empty, with *why set, when setcap or
    // file capabilities do not work here.
    QString CapableCopy(QString* why)
    {
        const QString setcap = Tool(QStringLiteral("setcap"));
        const QString getcap = Tool(QStringLiteral("getcap"));
        if (setcap.isEmpty() || getcap.isEmpty()) {
            *why = QStringLiteral("setcap and getcap (libcap2-bin) are not installed");
            return {};
        }
        const QString folder = Path(QStringLiteral("bin"));
        const QString program = folder + QStringLiteral("/pelorix");
        if (!QDir().mkpath(folder) || !QFile::copy(QStringLiteral(PELORIX_BINARY), program) ||
            ::chmod(QFile::encodeName(folder).constData(), 0755) != 0 ||
            ::chmod(QFile::encodeName(program).constData(), 0755) != 0) {
            *why = QStringLiteral("cannot copy the program to ") + program;
            return {};
        }
        QByteArray shown;
        if (test_support::runCommand(setcap, {QStringLiteral("cap_lease+ep"), program}) != 0 ||
            test_support::runCommand(getcap, {program}, &shown) != 0 ||
            !shown.contains("cap_lease=ep")) {
            *why = QStringLiteral("file capabilities do not work on the file system of ") + folder;
            return {};
        }
        return program;
    }

    // Hands the program's folders to uid and opens the source folder, a
    // staging folder and the notification socket to every user.
    void PrepareFoldersFor(uid_t uid)
    {
        ASSERT_TRUE(QDir().mkpath(Staging()));
        const auto set = [](const QString& path, mode_t mode, uid_t owner) {
            const QByteArray name = QFile::encodeName(path);
            return ::chown(name.constData(), owner, owner) == 0 &&
                   ::chmod(name.constData(), mode) == 0;
        };
        const uid_t me = ::geteuid();
        ASSERT_TRUE(set(m_root.path(), 0755, me));
        ASSERT_TRUE(set(Path(QStringLiteral("notify")), 0777, me));
        ASSERT_TRUE(set(Staging(), 01777, me));
        for (const char* name : {"home", "config", "runtime", "state", "out"})
            ASSERT_TRUE(set(Path(QLatin1String(name)), 0700, uid)) << name;
        if (QFile::exists(StoreFile())) {
            ASSERT_TRUE(set(StoreFile(), 0600, uid));
        }
        // The program's own folder, so that it may delete the writers' files
        // in it despite the sticky bit.
        ASSERT_TRUE(set(Source(), 01777, uid));
    }

    QString Staging() const { return Path(QStringLiteral("staging")); }

    // Starts program /h as uid, without any supplementary group.
    QProcess& StartAs(uid_t uid, const QString& program)
    {
        const QString id = QString::number(uid);
        return Start({QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                      QStringLiteral("--clear-groups"), program, QStringLiteral("/h")},
                     QStringLiteral("setpriv"));
    }

    // Whether process pid holds CAP_LEASE in its effective set, as
    // /proc/<pid>/status tells.
    static bool HasLeaseCapability(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("CapEff:")) {
                bool ok = false;
                const qulonglong bits = line.mid(7).trimmed().toULongLong(&ok, 16);
                return ok && (bits >> 28 & 1) != 0; // CAP_LEASE
            }
        }
        return false;
    }

    // Runs a command as nobody to its end; true when it succeeded.
    static bool AsNobody(const QStringList& command)
    {
        return test_support::runCommand(QStringLiteral("setpriv"),
                                        QStringList{QStringLiteral("--reuid=nobody"),
                                                    QStringLiteral("--regid=nogroup"),
                                                    QStringLiteral("--clear-groups")} +
                                            command) == 0;
    }
};

// Stops a process for the guard's lifetime: it reads none of its inotify
// events meanwhile, as a program busy elsewhere would not.
class StoppedProcess
{
public:
    explicit StoppedProcess(qint64 pid) : m_pid(pid), m_stopped(::kill(pid_t(pid), SIGSTOP) == 0) {}
    ~StoppedProcess()
    {
        if (m_stopped)
            ::kill(pid_t(m_pid), SIGCONT);
    }
    StoppedProcess(const StoppedProcess&) = delete;
    StoppedProcess& operator=(const StoppedProcess&) = delete;
    bool stopped() const { return m_stopped; }

private:
    qint64 m_pid;
    bool m_stopped;
};

} // namespace e2e_test
