#include "platform/linux/folder_check.h"
#include "platform/linux/path_codec.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace platform
{

int checkExistingDirectory(const QString& path)
{
    const QByteArray name = encodePath(path);
    // The system would read a name with a NUL in it only up to the NUL.
    if (name.contains('\0'))
        return EINVAL;
    struct stat info {
    };
    // stat follows links, so a link to a directory counts as one.
    if (::stat(name.constData(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

} // namespace platform
