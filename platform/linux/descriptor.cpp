/*
 * Closes at most once: the number is forgotten even when close fails.
 */
#include "platform/linux/descriptor.h"

#include <cerrno>
#include <unistd.h>

namespace platform
{

int Descriptor::reset()
{
    int error = 0;
    if (m_fd >= 0 && ::close(m_fd) != 0)
        error = errno;
    m_fd = -1;
    return error;
}

} // namespace platform
