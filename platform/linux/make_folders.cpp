/*
 * Creates a folder path from the top down and accepts parts that already exist.
 */
#include "platform/linux/make_folders.h"

#include "platform/linux/path_codec.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform
{

bool makeFolders(const QString& folder)
{
    const QByteArray path = encodePath(folder);
    if (path.isEmpty() || path.contains('\0'))
        return false;
    // Every prefix that ends before a "/", then the whole path.
    for (qsizetype at = 1; at <= path.size(); ++at) {
        // For "/a/b" this makes "/a", then "/a/b"; starting at 1 skips the root.
        if (at < path.size() && path[at] != '/')
            continue;
        const QByteArray prefix = path.first(at);
        if (mkdir(prefix.constData(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST also comes from a plain file, so only this check proves a folder.
    struct stat info;
    return stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace platform
