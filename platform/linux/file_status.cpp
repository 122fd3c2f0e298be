/*
 * Turns one lstat of a path into an identity or an errno value.
 */
#include "platform/linux/file_status.h"

#include "platform/linux/stat_identity.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform
{

FileIdentity fileStatus(const std::filesystem::path& path, int* error)
{
    struct stat info {
    };
    const bool ok = !path.empty() && ::lstat(path.c_str(), &info) == 0;
    // An empty path never reaches lstat, so errno would be stale.
    if (error)
        *error = ok ? 0 : (path.empty() ? ENOENT : errno);
    return ok ? identityOf(info) : FileIdentity{};
}

} // namespace platform
