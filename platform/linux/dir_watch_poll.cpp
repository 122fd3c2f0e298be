/*
 * Watches a folder by comparing listings. open() stores a first listing and the folder's identity;
 * each poll() reads a new listing, reports whether it differs and keeps it for the next
 * comparison. Successful listings also go, with their time, to m_stability, from which
 * mayBeWriting() judges a single file.
 */
#include "platform/linux/dir_watch_poll.h"
#include "platform/linux/path_codec.h"

#include "platform/linux/clocks.h"
#include "platform/linux/descriptor.h"
#include "platform/linux/stat_identity.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{

ListingEntry entryOf(const std::string& name, const struct stat& info)
{
    return {name, int64_t(info.st_size), nanoseconds(info.st_mtim), nanoseconds(info.st_ctim),
            uint32_t(info.st_mode)};
}

// The folder's device and inode; false when it cannot be looked at.
bool folderIdentity(const QByteArray& folder, uint64_t& device, uint64_t& inode)
{
    struct stat info {
    };
    if (::stat(folder.constData(), &info) != 0)
        return false;
    device = uint64_t(info.st_dev);
    inode = uint64_t(info.st_ino);
    return true;
}

} // namespace

bool readFolderListing(const QByteArray& folder, std::vector<ListingEntry>& entries)
{
    entries.clear();
    Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isOpen())
        return false;
    DIR* dir = fdopendir(fd.get());
    if (!dir)
        return false;
    fd.release(); // the folder stream owns it now
    bool ok = true;
    for (;;) {
        // readdir answers null both at the end and on an error, and only errno tells them apart;
        // it is cleared on every pass because fstatat may have set it.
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
        entries.push_back(entryOf(name, info));
    }
    closedir(dir);
    // readdir promises no order; without sorting, an unchanged folder could compare as changed in
    // poll().
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return ok;
}

// Milliseconds to nanoseconds, widened first: 3000 ms would already overflow a 32-bit int.
ListingDirWatch::ListingDirWatch() : m_stability(int64_t(kListingIntervalMs) * 1000000) {}

bool ListingDirWatch::open(const QString& folder)
{
    close();
    m_path = encodePath(folder);
    if (m_path.isEmpty() || !folderIdentity(m_path, m_device, m_inode) ||
        !readFolderListing(m_path, m_entries))
        return false;
    m_stability.noteListing(m_entries, monotonicNowNs());
    m_open = true;
    return true;
}

DirWatchPoll ListingDirWatch::poll()
{
    DirWatchPoll result;
    std::vector<Entry> now;
    uint64_t device = 0;
    uint64_t inode = 0;
    // Device and inode are compared because another folder may have taken over the path. When the
    // watch is lost, the previous listing stays as it was.
    if (!m_open || !folderIdentity(m_path, device, inode) || device != m_device ||
        inode != m_inode || !readFolderListing(m_path, now)) {
        result.lost = true;
        return result;
    }
    result.changed = now != m_entries;
    m_entries = std::move(now);
    m_stability.noteListing(m_entries, monotonicNowNs());
    return result;
}

bool ListingDirWatch::mayBeWriting(const QByteArray& name)
{
    if (!m_open)
        return true; // nothing is known
    struct stat info {
    };
    // Looks at the file as it is now, not as last listed; an error other than ENOENT counts as
    // possibly being written.
    if (::lstat((m_path + '/' + name).constData(), &info) != 0)
        return errno != ENOENT; // gone: there is nothing left to protect
    // The monotonic time matches the one given to noteListing, the wall time the file's own time
    // stamps.
    return m_stability.mayBeWriting(entryOf(name.toStdString(), info), monotonicNowNs(),
                                    wallNowNs());
}

void ListingDirWatch::close()
{
    m_open = false;
    m_entries.clear();
    m_stability.clear();
}

} // namespace platform
