#pragma once

#include "platform/linux/watch_backend.h"

#include <QString>

#include <memory>

namespace platform
{

// Opens the change source that suits the folder: inotify on local file
// systems; the listing comparison on network and FUSE file systems (where
// other machines' writes raise no local event), when inotify cannot be had,
// or when listingOnly asks for it. Null when the folder cannot be watched
// (yet): missing, not a folder, or not readable.
std::unique_ptr<WatchBackend> openWatchBackend(const QString& folder, bool listingOnly);

} // namespace platform
