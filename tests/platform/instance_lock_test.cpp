// The single-instance lock: held by one owner at a time, dropped with its
// owner, also when the owner is a process that dies.

#include "platform/instance_lock.h"
#include "platform/system_error.h"

#include "support/environment_guard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using Result = platform::InstanceLock::Result;

TEST(InstanceLock, OneOwnerAtATime)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pelorix.lock"));
    platform::InstanceLock first;
    platform::InstanceLock second;
    EXPECT_EQ(first.acquire(file), Result::Acquired);
    EXPECT_EQ(second.acquire(file), Result::HeldElsewhere);
    first.release();
    EXPECT_EQ(second.acquire(file), Result::Acquired);
    {
        platform::InstanceLock scoped;
        EXPECT_EQ(scoped.acquire(file), Result::HeldElsewhere);
    }
    second.release();
    {
        platform::InstanceLock scoped;
        EXPECT_EQ(scoped.acquire(file), Result::Acquired);
    } // released by its end
    EXPECT_EQ(first.acquire(file), Result::Acquired);
}

TEST(InstanceLock, DiesWithAKilledProcess)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pelorix.lock"));
    const QByteArray path = QFile::encodeName(file);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only system calls after fork: the child holds the lock as another
        // instance of the program would.
        const int fd = open(path.constData(), O_RDWR | O_CREAT, 0600);
        const char answer = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        [[maybe_unused]] ssize_t written = write(ready[1], &answer, 1);
        for (;;)
            pause();
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    platform::InstanceLock mine;
    EXPECT_EQ(mine.acquire(file), Result::HeldElsewhere);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(mine.acquire(file), Result::Acquired);
    close(ready[0]);
    close(ready[1]);
}

TEST(InstanceLock, RefusesASymbolicLinkAndAnUnwritablePlace)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString link = dir.filePath(QStringLiteral("pelorix.lock"));
    ASSERT_TRUE(QFile::link(target, link));
    platform::InstanceLock lock;
    EXPECT_EQ(lock.acquire(link), Result::Unavailable);
    EXPECT_EQ(lock.error(), platform::kErrSymbolicLink);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(lock.acquire(dir.filePath(QStringLiteral("no/such/folder/x.lock"))),
              Result::Unavailable);
}

TEST(InstanceLock, LivesBesideTheSettingsFileWhateverTheRuntimeFolder)
{
    QTemporaryDir runtime;
    QTemporaryDir config;
    const QString folder = config.filePath(QStringLiteral("made/here"));
    for (const QByteArray& runtimeFolder : {runtime.path().toLocal8Bit(), QByteArray()}) {
        SCOPED_TRACE(runtimeFolder.constData());
        const test_support::EnvironmentGuard runtimeDir("XDG_RUNTIME_DIR", runtimeFolder);
        EXPECT_EQ(platform::instanceLockPathFor(folder + QStringLiteral("/RZ.ini")),
                  folder + QStringLiteral("/pelorix.lock"));
        EXPECT_TRUE(QDir(folder).exists()) << "made for the lock";
    }
}

TEST(InstanceLock, RefusesANamedPipeWithoutWaiting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pelorix.lock"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    platform::InstanceLock lock;
    EXPECT_EQ(lock.acquire(fifo), Result::Unavailable);
    EXPECT_EQ(lock.error(), platform::kErrNotRegularFile);
}

} // namespace
