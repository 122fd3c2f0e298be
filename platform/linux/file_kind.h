#pragma once

#include <sys/types.h>

namespace platform
{

// The reason a file of this kind (st_mode) is not copied: a link, folder,
// named pipe, socket or device; 0 for a regular file.
int fileKindError(mode_t mode);

} // namespace platform
