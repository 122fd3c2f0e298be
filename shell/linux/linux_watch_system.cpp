#include "shell/linux/linux_watch_system.h"

#include "platform/linux/descriptor.h"
#include "platform/linux/fs_kind.h"
#include "platform/linux/stat_identity.h"
#include "shell/linux/dir_watch_inotify.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

ListingEntry entryOf(const EntryName& name, const struct stat& info)
{
    return {name, std::uint64_t(info.st_size),
            LinuxWatchSystem::wallTime(platform::nanoseconds(info.st_mtim)),
            LinuxWatchSystem::wallTime(platform::nanoseconds(info.st_ctim)),
            std::uint32_t(info.st_mode)};
}

} // namespace

std::filesystem::path LinuxWatchSystem::folderKey(const std::filesystem::path& folder)
{
    std::filesystem::path clean = folder.lexically_normal();
    if (!clean.has_filename() && clean.has_parent_path() && clean != clean.root_path())
        clean = clean.parent_path();
    return clean;
}

bool LinuxWatchSystem::sameFolderKey(const std::filesystem::path& folder,
                                     const std::filesystem::path& key)
{
    // The paths the run asks about are mostly the key itself: a plain
    // comparison first, the normal form only where it differs.
    return folder.native() == key.native() || folderKey(folder) == key;
}

std::chrono::system_clock::time_point LinuxWatchSystem::wallTime(std::int64_t ns)
{
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(ns)));
}

WatchSystem::Opening LinuxWatchSystem::openEvents(const std::filesystem::path& folder,
                                                  std::unique_ptr<FolderEvents>& events)
{
    events.reset();
    if (platform::isNetworkFileSystem(folder))
        return Opening::Refused;
    auto notify = std::make_unique<platform::InotifyDirWatch>(&m_notifiers);
    switch (notify->open(folder)) {
    case platform::InotifyDirWatch::OpenResult::Opened:
        events = std::move(notify);
        return Opening::Opened;
    case platform::InotifyDirWatch::OpenResult::FolderUnavailable:
        return Opening::Missing;
    case platform::InotifyDirWatch::OpenResult::InotifyUnavailable:
        break;
    }
    return Opening::Refused; // compare listings instead
}

std::optional<FolderListing> LinuxWatchSystem::list(const std::filesystem::path& folder)
{
    if (folder.empty())
        return std::nullopt;
    platform::Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isOpen())
        return std::nullopt;
    struct stat self {
    };
    if (::fstat(fd.get(), &self) != 0)
        return std::nullopt;
    FolderListing listing;
    // The device in the high half, the inode in the low: another folder
    // under the same path (made anew, a mount) has another identity.
    listing.folderIdentity = (std::uint64_t(self.st_dev) << 32) ^ std::uint64_t(self.st_ino);
    DIR* dir = fdopendir(fd.get());
    if (!dir)
        return std::nullopt;
    fd.release(); // the folder stream owns it now
    bool ok = true;
    for (;;) {
        errno = 0;
        const dirent* item = readdir(dir);
        if (!item) {
            ok = errno == 0;
            break;
        }
        const EntryName name = item->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {
        };
        if (fstatat(dirfd(dir), item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone between the listing and the look at it
        if (S_ISDIR(info.st_mode))
            continue; // subfolders are not watched
        listing.entries.emplace(name, entryOf(name, info));
    }
    closedir(dir);
    if (!ok)
        return std::nullopt;
    return listing;
}

WatchSystem::Look LinuxWatchSystem::lookAt(const std::filesystem::path& file, ListingEntry& entry)
{
    struct stat info {
    };
    if (::lstat(file.c_str(), &info) != 0)
        return errno == ENOENT ? Look::Gone : Look::Unknown;
    entry = entryOf(file.filename().native(), info);
    return Look::Present;
}

bool LinuxWatchSystem::folderExists(const std::filesystem::path& folder)
{
    struct stat info {
    };
    return !folder.empty() && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool LinuxWatchSystem::sameFolder(const std::filesystem::path& a,
                                  const std::filesystem::path& b) const
{
    return a.native() == b.native() || folderKey(a) == folderKey(b);
}
