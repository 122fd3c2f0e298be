/*
 * Takes a file's identity with lstat, so a link is described itself; on failure the identity is a
 * default one and error, if given, receives the reason.
 */
#include "platform/file_status.h"

#include "platform/stat_identity.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace platform
{

FileIdentity fileStatus(const QString& path, int* error)
{
    struct stat info {
    };
    const QByteArray encoded = QFile::encodeName(path);
    const bool ok = !encoded.isEmpty() && ::lstat(encoded.constData(), &info) == 0;
    if (error)
        *error = ok ? 0 : (encoded.isEmpty() ? ENOENT : errno);
    return ok ? identityOf(info) : FileIdentity{};
}

} // namespace platform
