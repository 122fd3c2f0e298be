#pragma once

// Real writers for the inotify write-state tests: a shell driven line by
// line (as our own user or, through setpriv, as nobody), a watched folder
// with a sibling outside the watch, and floods of events that fill the
// watch's queue.

#include "support/writer_process.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

// A shell whose working folder is the watched one; every command runs to
// its end before Run() returns, so what it did waits in the watch's queue.
class ShellSession
{
public:
    ShellSession(const QString& folder, WriterProcess::User user)
    {
        m_process.setWorkingDirectory(folder);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        if (user == WriterProcess::User::Nobody)
            m_process.start(QStringLiteral("setpriv"),
                            {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                             QStringLiteral("--clear-groups"), QStringLiteral("sh")});
        else
            m_process.start(QStringLiteral("sh"), QStringList{});
        m_process.waitForStarted(20000);
    }
    ~ShellSession()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(20000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    ShellSession(const ShellSession&) = delete;
    ShellSession& operator=(const ShellSession&) = delete;

    // Runs one command line; true when it ended with status 0. output()
    // holds what it wrote.
    bool Run(const QString& command)
    {
        static const QByteArray kMark = "pelorix-step-status ";
        m_process.write(command.toUtf8() + "\necho \"" + kMark + "$?\"\n");
        m_output.clear();
        qsizetype mark = -1;
        while ((mark = m_output.indexOf(kMark)) < 0 || !m_output.endsWith('\n')) {
            if (!m_process.waitForReadyRead(20000))
                return false;
            m_output += m_process.readAll();
        }
        const bool ok = m_output.mid(mark + kMark.size()).trimmed() == "0";
        m_output.truncate(mark);
        return ok;
    }
    QByteArray output() const { return m_output; }

private:
    QProcess m_process;
    QByteArray m_output;
};

// A temporary folder "in" to watch and a folder "outside" beside it, on the
// same file system, both open to every user (a shared drop folder).
class WatchedFolders
{
public:
    WatchedFolders()
    {
        QDir(m_root.path()).mkpath(QStringLiteral("in"));
        QDir(m_root.path()).mkpath(QStringLiteral("outside"));
        for (const QString& path : {m_root.path(), in(), outside()})
            QFile::setPermissions(path, QFileDevice::Permissions(0x7777));
    }
    bool isValid() const { return m_root.isValid(); }
    QString in() const { return m_root.filePath(QStringLiteral("in")); }
    QString outside() const { return m_root.filePath(QStringLiteral("outside")); }
    QString inPath(const QString& name) const { return in() + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_root;
};

// The kernel's limit of events queued per inotify instance (the rest is
// dropped and one overflow event is queued instead), or 0 when unknown.
inline long MaxQueuedInotifyEvents()
{
    QFile limit(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
    if (!limit.open(QIODevice::ReadOnly))
        return 0;
    return std::atol(limit.readAll().trimmed().constData());
}

// Opens and closes path read-only, as our own copy does. Each open and
// close queues two events that are never merged (an event merges only into
// the same one just before it); true when all opens worked.
inline bool OpenAndCloseReadOnly(const QString& path, long times = 1)
{
    const QByteArray encoded = QFile::encodeName(path);
    for (long i = 0; i < times; ++i) {
        const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(fd, &byte, 1);
        ::close(fd);
    }
    return true;
}
