/*
 * Deletes leftover copy temporaries directly inside one folder and counts those removed.
 */
#include "platform/linux/stale_temporaries.h"

#include "platform/linux/path_codec.h"
#include "platform/linux/stat_identity.h"
#include "platform/linux/temporary_name.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

int removeStaleTemporaries(const QString& folder, const std::function<qint64()>& cutoffMs)
{
    DIR* dir = opendir(encodePath(folder).constData());
    if (dir == nullptr)
        return 0;
    const int dirFd = dirfd(dir);
    std::optional<qint64> cutoffNs;
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.' || !isCopyTemporaryName(decodePath(entry->d_name)))
            continue;
        struct stat info;
        // Links are not followed, so a link with a matching name is skipped.
        if (fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        // The cutoff is asked for once, when the first candidate turns up, and scaled from
        // milliseconds to nanoseconds.
        if (!cutoffNs)
            cutoffNs = cutoffMs() * 1000000;
        // The status change time decides, since a copy can set the modification time to an old
        // value.
        if (nanoseconds(info.st_ctim) > *cutoffNs)
            continue;
        if (unlinkat(dirFd, entry->d_name, 0) == 0)
            ++removed;
    }
    closedir(dir);
    return removed;
}

} // namespace platform
