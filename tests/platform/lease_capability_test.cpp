// Whether the process has CAP_LEASE, as the kernel keeps its effective set:
// the same answer as /proc/self/status gives, and no once it is dropped.

#include "platform/linux/lease_capability.h"

#include <QFile>
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lease_capability_test
{

// The effective set's CAP_LEASE bit as /proc/self/status shows it.
bool statusShowsLease()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("CapEff:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> CAP_LEASE & 1) != 0;
    }
    return false;
}

TEST(LeaseCapability, AgreesWithTheProcessStatus)
{
    EXPECT_EQ(platform::hasLeaseCapability(), statusShowsLease());
}

// In a child, so that this process keeps its capabilities.
TEST(LeaseCapability, IsFalseOnceDroppedFromTheEffectiveSet)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        if (::syscall(SYS_capget, &header, data) != 0)
            ::_exit(2);
        data[0].effective &= ~(1U << CAP_LEASE);
        if (::syscall(SYS_capset, &header, data) != 0)
            ::_exit(3);
        ::_exit(platform::hasLeaseCapability() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace lease_capability_test
