/*
 * Chooses a copy's route from the file systems behind its two open descriptors, and remembers the
 * choice per source device and target folder.
 */
#include "platform/linux/copy_route.h"

#include "platform/linux/fs_kind.h"

#include <sys/stat.h>
#include <sys/vfs.h>

namespace platform
{

CopyRoute copyRouteFor(int in, int out)
{
    struct statfs source {
    };
    struct statfs target {
    };
    // A failed query gets the same default route as a copy with no network side.
    if (fstatfs(in, &source) != 0 || fstatfs(out, &target) != 0)
        return {};
    const long sourceType = long(source.f_type);
    const long targetType = long(target.f_type);
    if (!isNetworkFileSystemType(sourceType) && !isNetworkFileSystemType(targetType))
        return {};
    struct stat sourceStatus {
    };
    struct stat targetStatus {
    };
    // A failed fstat counts as two different file systems.
    const bool oneFileSystem = fstat(in, &sourceStatus) == 0 && fstat(out, &targetStatus) == 0 &&
                               sourceStatus.st_dev == targetStatus.st_dev;
    const bool fuse = isFuseFileSystemType(sourceType) || isFuseFileSystemType(targetType);
    // Past the network check, two files on one device give {true, true}, but {false, true} if
    // either side is FUSE.
    return {oneFileSystem && !fuse, true};
}

CopyRoute CopyRouteCache::routeFor(int in, int out, std::uint64_t sourceDevice,
                                   const std::string& targetFolder)
{
    const std::pair<std::uint64_t, std::string> key(sourceDevice, targetFolder);
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_routes.find(key);
        if (found != m_routes.end())
            return found->second;
    }
    // Queried outside the lock, so a slow file system does not hold up other threads' lookups.
    const CopyRoute route = copyRouteFor(in, out);
    const std::lock_guard lock(m_mutex);
    // If two threads raced on one key, the first stored route wins and both return it.
    return m_routes.try_emplace(key, route).first->second;
}

} // namespace platform
