#include "platform/linux/read_lease.h"

#include "platform/linux/descriptor.h"
#include "platform/linux/stat_identity.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>

namespace platform
{
namespace
{

// Counted in the signal handler, read by the copy run's threads: a
// lock-free atomic is safe in both.
std::atomic<unsigned> g_breaks = 0;
static_assert(std::atomic<unsigned>::is_always_lock_free);

void onLeaseBreak(int, siginfo_t*, void*)
{
    g_breaks.fetch_add(1, std::memory_order_relaxed);
}

// A real-time signal of its own: without one the kernel would send SIGIO,
// whose default action ends the process.
int leaseSignal()
{
    static int signal = 0;
    static std::once_flag once;
    std::call_once(once, [] {
        const int candidate = SIGRTMIN + 4;
        struct sigaction action = {};
        action.sa_sigaction = onLeaseBreak;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        if (candidate <= SIGRTMAX && sigaction(candidate, &action, nullptr) == 0)
            signal = candidate;
        // When the queue of real-time signals is full the kernel falls back
        // to SIGIO; unless someone else handles it, ignore it.
        struct sigaction current = {};
        if (sigaction(SIGIO, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction ignore = {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            sigaction(SIGIO, &ignore, nullptr);
        }
    });
    return signal;
}

} // namespace

LeaseResult takeReadLease(int fd)
{
    const int signal = leaseSignal();
    if (signal == 0 || fcntl(fd, F_SETSIG, signal) != 0)
        return LeaseResult::Unavailable;
    if (fcntl(fd, F_SETLEASE, F_RDLCK) == 0)
        return LeaseResult::Held;
    return errno == EAGAIN ? LeaseResult::OpenForWriting : LeaseResult::Unavailable;
}

bool readLeaseBroken(int fd)
{
    // A lease whose break is pending reports the type it is being lowered
    // to, F_UNLCK for a read lease.
    return fcntl(fd, F_GETLEASE) != F_RDLCK;
}

void releaseReadLease(int fd)
{
    fcntl(fd, F_SETLEASE, F_UNLCK);
}

LeaseResult askReadLease(const std::filesystem::path& path, FileIdentity* opened)
{
    // Only a regular file is opened at all: opening a device or a named
    // pipe could disturb it.
    struct stat named {
    };
    if (path.empty() || ::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return LeaseResult::Unavailable;
    const Descriptor fd(
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {
    };
    if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return LeaseResult::Unavailable;
    if (opened)
        *opened = identityOf(info);
    // The descriptor's close gives the lease up.
    return takeReadLease(fd.get());
}

unsigned leaseBreakCount()
{
    return g_breaks.load(std::memory_order_relaxed);
}

} // namespace platform
