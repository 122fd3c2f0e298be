#include "platform/linux/folder_check.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform
{

int checkExistingDirectory(const std::filesystem::path& path)
{
    const std::string& name = path.native();
    // The system would read a name with a NUL in it only up to the NUL.
    if (name.find('\0') != std::string::npos)
        return EINVAL;
    struct stat info {
    };
    // stat follows links, so a link to a directory counts as one.
    if (::stat(name.c_str(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

} // namespace platform
