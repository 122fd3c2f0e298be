/*
 * Prefers inotify where the folder allows it and otherwise compares listings, returning a backend
 * that is already open.
 */
#include "platform/linux/watch_backend_factory.h"

#include "platform/linux/dir_watch_inotify.h"
#include "platform/linux/dir_watch_poll.h"
#include "platform/linux/fs_kind.h"

namespace platform
{

std::unique_ptr<WatchBackend> openWatchBackend(const QString& folder, bool listingOnly)
{
    if (!listingOnly && !isNetworkFileSystem(folder)) {
        auto notify = std::make_unique<InotifyDirWatch>();
        switch (notify->open(folder)) {
        case InotifyDirWatch::OpenResult::Opened:
            return notify;
        // No listing is tried here: it stands in for inotify, not for a folder that cannot be
        // opened.
        case InotifyDirWatch::OpenResult::FolderUnavailable:
            return nullptr;
        case InotifyDirWatch::OpenResult::InotifyUnavailable:
            break; // compare listings instead
        }
    }
    auto listing = std::make_unique<ListingDirWatch>();
    if (!listing->open(folder))
        return nullptr;
    return listing;
}

} // namespace platform
