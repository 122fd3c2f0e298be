/*
 * Turns the file-type bits of a mode into a result code; the tests exclude one another, so their
 * order does not matter.
 */
#include "platform/linux/file_kind.h"

#include "platform/linux/system_error.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform
{

int fileKindError(mode_t mode)
{
    if (S_ISREG(mode))
        return 0;
    // Seen only when the mode was read without following links.
    if (S_ISLNK(mode))
        return kErrSymbolicLink;
    if (S_ISDIR(mode))
        return EISDIR;
    if (S_ISFIFO(mode))
        return kErrNamedPipe;
    if (S_ISSOCK(mode))
        return kErrSocket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return kErrDevice;
    return kErrNotRegularFile;
}

} // namespace platform
