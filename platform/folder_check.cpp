#include "platform/folder_check.h"
#include "platform/path_codec.h"

#include "platform/system_error.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace platform
{

bool isExistingDirectory(const QString& path)
{
    const QByteArray name = encodePath(path);
    // The system would read a name with a NUL in it only up to the NUL.
    if (name.contains('\0')) {
        setLastError(EINVAL);
        return false;
    }
    struct stat info {
    };
    // stat follows links, so a link to a directory counts as one.
    if (::stat(name.constData(), &info) != 0) {
        setLastError(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        setLastError(ENOTDIR);
        return false;
    }
    return true;
}

} // namespace platform
