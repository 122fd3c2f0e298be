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
    const bool oneFileSystem = fstat(in, &sourceStatus) == 0 && fstat(out, &targetStatus) == 0 &&
                               sourceStatus.st_dev == targetStatus.st_dev;
    const bool fuse = isFuseFileSystemType(sourceType) || isFuseFileSystemType(targetType);
    return {oneFileSystem && !fuse, true};
}

} // namespace platform
