/*
 * Looks up one path with lstat and turns the result into an identity.
 */
#include "platform/linux/file_status.h"

#include "platform/linux/path_codec.h"
#include "platform/linux/stat_identity.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform
{

FileIdentity fileStatus(const QString& path, int* error)
{
    struct stat info {
    };
    const QByteArray encoded = encodePath(path);
    const bool ok = !encoded.isEmpty() && ::lstat(encoded.constData(), &info) == 0;
    // errno is read only after lstat failed; an empty path skips that call and gets ENOENT.
    if (error)
        *error = ok ? 0 : (encoded.isEmpty() ? ENOENT : errno);
    return ok ? identityOf(info) : FileIdentity{};
}

} // namespace platform
