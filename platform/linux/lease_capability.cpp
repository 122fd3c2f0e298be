#include "platform/linux/lease_capability.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform
{

bool hasLeaseCapability()
{
    // capget(2) through its system call: glibc declares no wrapper, and
    // libcap would be a library for one bit. Version 3 gives two 32-bit
    // words per set; CAP_LEASE is in the first.
    __user_cap_header_struct header = {};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0; // this process
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    static_assert(CAP_LEASE < 32);
    return (data[0].effective & (1U << CAP_LEASE)) != 0;
}

} // namespace platform
