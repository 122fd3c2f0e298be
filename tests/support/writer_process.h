#pragma once

// A real writer process (tests/tools/file_writer.cpp) that a test drives
// command by command, as our own user or, through setpriv, as another.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <unistd.h>

inline bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

class WriterProcess
{
public:
    // As our own user, or as nobody (only root can start that).
    enum class User { Own, Nobody };

    explicit WriterProcess(User user = User::Own)
    {
        if (user == User::Nobody)
            m_process.start(QStringLiteral("setpriv"),
                            {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                             QStringLiteral("--clear-groups"), QStringLiteral(TEST_FILE_WRITER)});
        else
            m_process.start(QStringLiteral(TEST_FILE_WRITER), QStringList{});
        m_process.waitForStarted(20000);
    }
    ~WriterProcess()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(20000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    // Sends one command and waits for its answer; true when it was "ok".
    bool Do(const QString& command)
    {
        Send(command);
        return Await();
    }
    // Sends one command without waiting: for a command that blocks (an open
    // that waits for a lease to be given up). Await() takes its answer.
    void Send(const QString& command) { m_process.write(command.toUtf8() + '\n'); }
    bool Await()
    {
        m_answer.clear();
        while (!m_answer.endsWith('\n')) {
            if (!m_process.waitForReadyRead(20000))
                return false;
            m_answer += m_process.readAll();
        }
        return m_answer == "ok\n";
    }
    QByteArray answer() const { return m_answer; }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    QByteArray m_answer;
};
