#include "platform/linux/stale_temporaries.h"

#include "platform/linux/stat_identity.h"
#include "platform/linux/temporary_name.h"

#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

int removeStaleTemporaries(const std::filesystem::path& folder,
                           const std::function<std::int64_t()>& cutoffMs)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return 0;
    const int dirFd = dirfd(dir);
    std::optional<std::int64_t> cutoffNs;
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.' || !isCopyTemporaryName(entry->d_name))
            continue;
        struct stat info;
        if (fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        if (!cutoffNs)
            cutoffNs = cutoffMs() * 1000000;
        if (nanoseconds(info.st_ctim) > *cutoffNs)
            continue;
        if (unlinkat(dirFd, entry->d_name, 0) == 0)
            ++removed;
    }
    closedir(dir);
    return removed;
}

} // namespace platform
