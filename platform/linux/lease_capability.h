#pragma once

namespace platform
{

// Whether this process has the capability CAP_LEASE in its effective set:
// with it the kernel grants a read lease on a file of any owner, and so
// tells of every user's writer (see read_lease.h); without it a lease is
// granted only on files of our own user.
bool hasLeaseCapability();

} // namespace platform
