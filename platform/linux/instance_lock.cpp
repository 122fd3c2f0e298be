#include "platform/linux/instance_lock.h"
#include "platform/linux/make_folders.h"
#include "platform/linux/system_error.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{

constexpr const char* kLockName = "pelorix.lock";

// As many links as the kernel follows in one path name (MAXSYMLINKS).
constexpr int kMaxLinks = 40;

// Paths here are the names' bytes.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash != std::string::npos && slash > 0 ? path.substr(0, slash) : std::string("/");
}

// The folder with every link and "." or ".." resolved; empty when it does
// not exist.
std::string realFolder(const std::string& folder)
{
    char* resolved = realpath(folder.c_str(), nullptr);
    if (resolved == nullptr)
        return {};
    std::string real(resolved);
    std::free(resolved);
    return real;
}

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// What the link at path names, read as the kernel reads it: a relative
// target from the real folder that holds the link. Empty when the link
// cannot be read.
std::string linkTarget(const std::string& path)
{
    std::string target(4096, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || std::size_t(length) >= target.size())
        return {};
    target.resize(std::size_t(length));
    if (target.front() == '/')
        return target;
    const std::string folder = realFolder(folderOf(path));
    if (folder.empty())
        return {};
    return (folder == "/" ? folder : folder + '/') + target;
}

// The folder of the file that settingsFile finally names through its
// links; empty when it is no link, or when the lock cannot follow it (see
// instanceLockPathFor).
std::string linkedSettingsFolder(const std::filesystem::path& settingsFile)
{
    std::string path = settingsFile.native();
    int links = 0;
    for (struct stat info; lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode); ++links) {
        if (links == kMaxLinks)
            return {};
        path = linkTarget(path);
        if (path.empty())
            return {};
    }
    if (links == 0)
        return {};
    // The file, or for a link to nothing the name it points to: its
    // folder, when there is one, is where the settings are.
    const std::string folder = realFolder(folderOf(path));
    return !folder.empty() && isFolder(folder) ? folder : std::string();
}

} // namespace

InstanceLock::Result InstanceLock::acquire(const std::filesystem::path& lockFile)
{
    release();
    m_error = 0;
    const std::string& path = lockFile.native();
    // No symbolic links: the lock must not be redirected to another file.
    // O_NONBLOCK: a named pipe of that name must not hang the start.
    Descriptor file(::open(
        path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600));
    if (!file.isOpen()) {
        m_error = errno == ELOOP ? kErrSymbolicLink : errno;
        return Result::Unavailable;
    }
    struct stat info;
    if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        m_error = kErrNotRegularFile;
        return Result::Unavailable;
    }
    int locked;
    do
        locked = flock(file.get(), LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        if (errno == EWOULDBLOCK)
            return Result::HeldElsewhere;
        m_error = errno;
        return Result::Unavailable;
    }
    m_file = std::move(file);
    return Result::Acquired;
}

void InstanceLock::release()
{
    m_file.reset(); // closing drops the lock
}

std::filesystem::path instanceLockPathFor(const std::filesystem::path& settingsFile)
{
    const std::string linked = linkedSettingsFolder(settingsFile);
    if (!linked.empty())
        return (linked == "/" ? std::string() : linked) + '/' + kLockName;
    const std::string folder = folderOf(settingsFile.native());
    makeFolders(folder); // a failure shows when the lock is opened
    return (folder == "/" ? std::string() : folder) + '/' + kLockName;
}

} // namespace platform
