// The single-instance lock: held by one owner at a time, dropped with its
// owner, also when the owner is a process that dies, and found beside the
// settings file that a symbolic link RZ.ini names.

#include "platform/linux/instance_lock.h"
#include "platform/linux/system_error.h"

#include "support/environment_guard.h"
#include "support/fs_path.h"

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
#include <utility>
#include <vector>

namespace instance_lock_test
{

using Result = platform::InstanceLock::Result;

// Where the lock goes for a settings file, as the tests' texts.
QString lockPathFor(const QString& settingsFile)
{
    return platform::textFromPath(platform::instanceLockPathFor(fsPath(settingsFile)));
}

TEST(InstanceLock, OneOwnerAtATime)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pelorix.lock"));
    platform::InstanceLock first;
    platform::InstanceLock second;
    EXPECT_EQ(first.acquire(fsPath(file)), Result::Acquired);
    EXPECT_EQ(second.acquire(fsPath(file)), Result::HeldElsewhere);
    first.release();
    EXPECT_EQ(second.acquire(fsPath(file)), Result::Acquired);
    {
        platform::InstanceLock scoped;
        EXPECT_EQ(scoped.acquire(fsPath(file)), Result::HeldElsewhere);
    }
    second.release();
    {
        platform::InstanceLock scoped;
        EXPECT_EQ(scoped.acquire(fsPath(file)), Result::Acquired);
    } // released by its end
    EXPECT_EQ(first.acquire(fsPath(file)), Result::Acquired);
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
    EXPECT_EQ(mine.acquire(fsPath(file)), Result::HeldElsewhere);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(mine.acquire(fsPath(file)), Result::Acquired);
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
    EXPECT_EQ(lock.acquire(fsPath(link)), Result::Unavailable);
    EXPECT_EQ(lock.error(), platform::kErrSymbolicLink);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(lock.acquire(fsPath(dir.filePath(QStringLiteral("no/such/folder/x.lock")))),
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
        EXPECT_EQ(lockPathFor(folder + QStringLiteral("/RZ.ini")),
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
    EXPECT_EQ(lock.acquire(fsPath(fifo)), Result::Unavailable);
    EXPECT_EQ(lock.error(), platform::kErrNotRegularFile);
}

// Links made as a user makes them with ln -s: the target text as given,
// relative ones too.
void MakeLink(const QString& target, const QString& link)
{
    ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
              0)
        << link.toStdString();
}

// A tree of folders for links between them, with the real settings file
// real/RZ.ini. Path() names it with the temporary root's own links
// resolved, as the lock path does.
class SettingsTree
{
public:
    SettingsTree()
    {
        for (const char* folder :
             {"config", "config2", "real", "hop", "deep/a/config", "deep/a/real"})
            QDir().mkpath(Path(QLatin1String(folder)));
        QFile settings(Path(QStringLiteral("real/RZ.ini")));
        m_ok = m_dir.isValid() && settings.open(QIODevice::WriteOnly);
    }
    bool ok() const { return m_ok; }
    QString Path(const QString& relative) const
    {
        return QDir(m_dir.path()).canonicalPath() + QLatin1Char('/') + relative;
    }
    // A target starting with "/" is below the root, any other is written
    // into the link as it stands.
    void Link(const char* link, const char* target) const
    {
        MakeLink(target[0] == '/' ? Path(QLatin1String(target + 1)) : QString::fromUtf8(target),
                 Path(QLatin1String(link)));
    }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

TEST(InstanceLock, GoesBesideTheFileASymbolicLinkRzIniNames)
{
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links; // {link, target}
        const char* settings;
        const char* lockFolder;
    } cases[] = {
        {"no link", {}, "config/RZ.ini", "config"},
        {"absolute target", {{"config/RZ.ini", "/real/RZ.ini"}}, "config/RZ.ini", "real"},
        {"relative target", {{"config/RZ.ini", "../real/RZ.ini"}}, "config/RZ.ini", "real"},
        {"chain of an absolute and a relative link",
         {{"config/RZ.ini", "/hop/RZ.ini"}, {"hop/RZ.ini", "../real/./RZ.ini"}},
         "config/RZ.ini",
         "real"},
        // ".." of a relative target starts from the folder the link really
        // is in, not from the linked folder that the settings path names.
        {"relative target in a linked folder",
         {{"linked", "/deep/a/config"}, {"deep/a/config/RZ.ini", "../real/RZ.ini"}},
         "linked/RZ.ini",
         "deep/a/real"},
        {"link to nothing in a folder that exists",
         {{"config/RZ.ini", "../real/new.ini"}},
         "config/RZ.ini",
         "real"},
        {"link to nothing in a folder that does not exist",
         {{"config/RZ.ini", "../nowhere/RZ.ini"}},
         "config/RZ.ini",
         "config"},
        {"loop of links",
         {{"config/RZ.ini", "other"}, {"config/other", "RZ.ini"}},
         "config/RZ.ini",
         "config"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsTree tree;
        ASSERT_TRUE(tree.ok());
        for (const auto& [link, target] : c.links)
            tree.Link(link, target);
        EXPECT_EQ(lockPathFor(tree.Path(QLatin1String(c.settings))),
                  tree.Path(QLatin1String(c.lockFolder)) + QStringLiteral("/pelorix.lock"));
    }
}

TEST(InstanceLock, TwoLinksToOneSettingsFileShareOneLock)
{
    const SettingsTree tree;
    ASSERT_TRUE(tree.ok());
    tree.Link("config/RZ.ini", "../real/RZ.ini");
    tree.Link("config2/RZ.ini", "/real/RZ.ini");
    platform::InstanceLock first;
    platform::InstanceLock second;
    ASSERT_EQ(first.acquire(fsPath(lockPathFor(tree.Path(QStringLiteral("config/RZ.ini"))))),
              Result::Acquired);
    EXPECT_EQ(second.acquire(fsPath(lockPathFor(tree.Path(QStringLiteral("config2/RZ.ini"))))),
              Result::HeldElsewhere);
    EXPECT_FALSE(QFile::exists(tree.Path(QStringLiteral("config/pelorix.lock"))));
    first.release();

    // The lock beside the real file is itself still never followed.
    const QString lock = tree.Path(QStringLiteral("real/pelorix.lock"));
    ASSERT_TRUE(QFile::remove(lock));
    tree.Link("real/pelorix.lock", "/hop/elsewhere.lock");
    EXPECT_EQ(first.acquire(fsPath(lockPathFor(tree.Path(QStringLiteral("config/RZ.ini"))))),
              Result::Unavailable);
    EXPECT_EQ(first.error(), platform::kErrSymbolicLink);
    EXPECT_FALSE(QFile::exists(tree.Path(QStringLiteral("hop/elsewhere.lock"))));
}

} // namespace instance_lock_test
