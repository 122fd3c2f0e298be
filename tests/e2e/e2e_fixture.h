#pragma once

// The real program, started as a user would start it on a machine without
// a display: a temporary HOME and XDG folders, RZ.ini written by the test,
// and no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM in its environment.
// Like a systemd unit of Type=notify, the test gives it a NOTIFY_SOCKET and
// waits for its READY=1, which it sends once its watch is open.

#include "notify_socket.h"

#include "support/writer_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace e2e_test
{

// Generous bound for anything the program does by itself.
inline constexpr int kPatienceMs = 20000;

class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char* name : {"home", "config", "runtime", "state", "src", "out"})
            QDir().mkpath(Path(QLatin1String(name)));
        QFile::setPermissions(Path(QStringLiteral("runtime")), QFileDevice::ReadOwner |
                                                                   QFileDevice::WriteOwner |
                                                                   QFileDevice::ExeOwner);
        m_notify =
            std::make_unique<NotifySocket>(QFile::encodeName(Path(QStringLiteral("notify"))));
        ASSERT_TRUE(m_notify->ok());
    }

    void TearDown() override
    {
        for (auto& process : m_processes) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(10000))
                    process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    QString Path(const QString& name) const { return m_root.filePath(name); }
    QString Source() const { return Path(QStringLiteral("src")); }
    QString Destination() const { return Path(QStringLiteral("out")); }
    QString StoreFile() const { return Path(QStringLiteral("config/RZ.ini")); }

    void WriteStore(const QByteArray& lines) const
    {
        QFile file(StoreFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[RZQOLM]\n" + lines);
    }
    // A copy of the program in the test's folder "bin", whose error log
    // then goes beside it there (the log of build/pelorix is shared by
    // every test): answers the program's path.
    QString ProgramCopy() const
    {
        const QString folder = Path(QStringLiteral("bin"));
        QDir().mkpath(folder);
        const QString program = folder + QStringLiteral("/pelorix");
        EXPECT_TRUE(QFile::copy(QStringLiteral(PELORIX_BINARY), program));
        QFile::setPermissions(program, QFileInfo(QStringLiteral(PELORIX_BINARY)).permissions());
        return program;
    }
    // Source, extension dxf, and one destination folder for it.
    void StoreComplete(const QString& destination = {}) const
    {
        const QString out = destination.isEmpty() ? Destination() : destination;
        WriteStore("from=" + Source().toUtf8() +
                   "\nbackupenable=0\nListCountExtension=1\nListExtension1=dxf\n"
                   "ListCountDir=1\nListDir1=" +
                   out.toUtf8() + "\nListDirExtension1=dxf\n");
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("HOME"), Path(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path(QStringLiteral("runtime")));
        env.insert(QStringLiteral("XDG_STATE_HOME"), Path(QStringLiteral("state")));
        env.insert(QStringLiteral("NOTIFY_SOCKET"), QFile::decodeName(m_notify->address()));
        return env;
    }

    // Starts the program (by default the build's) with the arguments, and
    // with the extra environment variables given as NAME=value.
    // childSetup, when given, runs in the child between fork and exec (to
    // lower a resource limit, say); it may call only async-signal-safe
    // functions.
    QProcess& Start(const QStringList& arguments, const QString& program = PELORIX_BINARY,
                    const QStringList& extraEnvironment = {},
                    const std::function<void()>& childSetup = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = Environment();
        for (const QString& item : extraEnvironment)
            env.insert(item.section(QLatin1Char('='), 0, 0), item.section(QLatin1Char('='), 1));
        process->setProcessEnvironment(env);
        if (childSetup)
            process->setChildProcessModifier(childSetup);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted(kPatienceMs)) << program.toStdString();
        m_processes.push_back(std::move(process));
        return *m_processes.back();
    }

    static bool Finished(QProcess& process)
    {
        return process.state() == QProcess::NotRunning || process.waitForFinished(kPatienceMs);
    }

    static void Write(const QString& path, const QByteArray& data,
                      QIODevice::OpenMode mode = QIODevice::WriteOnly)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(mode)) << path.toStdString();
        file.write(data);
    }

    // Drops name into the source folder (written elsewhere, then moved in).
    void Drop(const QString& name, const QByteArray& data = "payload") const
    {
        const QString staging = m_root.filePath(QStringLiteral("staging-") + name);
        Write(staging, data);
        ASSERT_TRUE(QFile::rename(staging, Source() + QLatin1Char('/') + name));
    }

    // Waits until the program said READY=1: its watch of the source folder
    // is open, and every change from now on is seen.
    bool WaitReady(const QProcess& program) const
    {
        return m_notify->waitFor(program.processId(), "READY=1", kPatienceMs);
    }

    // Waits for condition, serving events, within the generous bound.
    static bool Eventually(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(condition, kPatienceMs);
    }

    bool InDestination(const QString& name) const
    {
        return QFile::exists(Destination() + QLatin1Char('/') + name);
    }
    bool InSource(const QString& name) const
    {
        return QFile::exists(Source() + QLatin1Char('/') + name);
    }
    // The file's whole content ("" when it cannot be read).
    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Drops a small bound file and waits until the program has moved it: a
    // copy run has taken place since, well after every earlier change.
    void RunHasPassed(const QString& marker)
    {
        Drop(marker);
        ASSERT_TRUE(Eventually([&] { return InDestination(marker) && !InSource(marker); }))
            << marker.toStdString();
    }
    // One command of a writer process (with its path, when given), which
    // must answer "ok".
    static void Do(WriterProcess& writer, const QString& command, const QString& path = {})
    {
        ASSERT_TRUE(writer.Do(path.isEmpty() ? command : command + QLatin1Char(' ') + path))
            << command.toStdString() << ": " << writer.answer().constData();
    }

    QTemporaryDir m_root;
    std::unique_ptr<NotifySocket> m_notify;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace e2e_test
