#include "platform/linux/open_file_limit.h"

#include <sys/resource.h>

#include <fstream>

namespace platform
{
namespace
{

// The kernel refuses an "unlimited" soft limit on open files: the most a
// process may have is fs.nr_open.
rlim_t systemOpenFileCeiling()
{
    std::ifstream file("/proc/sys/fs/nr_open");
    unsigned long long ceiling = 0;
    if (file >> ceiling && ceiling > 0)
        return rlim_t(ceiling);
    return rlim_t(1) << 20; // the kernel's default for fs.nr_open
}

} // namespace

std::uint64_t openFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return std::uint64_t(limit.rlim_cur);
}

std::uint64_t raiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    rlim_t wanted = limit.rlim_max;
    if (wanted == RLIM_INFINITY)
        wanted = systemOpenFileCeiling();
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
        rlimit raised = limit;
        raised.rlim_cur = wanted;
        // A refusal keeps the limit there was: the run budgets to it.
        setrlimit(RLIMIT_NOFILE, &raised);
    }
    return openFileLimit();
}

} // namespace platform
