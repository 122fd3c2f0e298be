/*
 * Detects changes by keeping the listing taken at open() and comparing a fresh one with it at each
 * poll(). The fresh listing then replaces the kept one, so a change is reported once, and a file
 * created and deleted between two polls goes unseen. poll() answers lost unless open() succeeded
 * before it.
 */
#include "platform/dir_watch_poll.h"
#include "platform/path_codec.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

bool readFolderListing(const QByteArray& folder, std::vector<ListingDirWatch::Entry>& entries)
{
    entries.clear();
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool ok = true;
    for (;;) {
        // readdir returns null both at the end and on an error; errno, cleared before the call,
        // tells the two apart.
        errno = 0;
        const dirent* item = readdir(dir);
        if (!item) {
            ok = errno == 0;
            break;
        }
        const std::string name = item->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {
        };
        if (fstatat(dirfd(dir), item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone between the listing and the look at it
        if (S_ISDIR(info.st_mode))
            continue; // subfolders are not watched
        entries.push_back({name, int64_t(info.st_size),
                           int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                           uint32_t(info.st_mode)});
    }
    // Closes fd as well, which the stream has owned since fdopendir succeeded.
    closedir(dir);
    // readdir promises no order, and poll() compares two listings position by position.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return ok;
}

bool ListingDirWatch::open(const QString& folder)
{
    close();
    m_path = encodePath(folder);
    if (m_path.isEmpty() || !readFolderListing(m_path, m_entries))
        return false;
    m_open = true;
    return true;
}

DirWatchPoll ListingDirWatch::poll()
{
    DirWatchPoll result;
    std::vector<Entry> now;
    if (!m_open || !readFolderListing(m_path, now)) {
        result.lost = true;
        return result;
    }
    result.changed = now != m_entries;
    m_entries = std::move(now);
    return result;
}

void ListingDirWatch::close()
{
    m_open = false;
    m_entries.clear();
}

} // namespace platform
