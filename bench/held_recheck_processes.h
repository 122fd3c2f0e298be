#pragma once

// The processes that bench_held_recheck forks: a crowd of idle ones, which
// brings the machine's process count up to what a busy desktop has, and a
// writer that holds files open for writing. Both may run as another user
// (only root can start that). Each child dies with the benchmark
// (PR_SET_PDEATHSIG), so a benchmark that fails or is killed leaves none
// behind; the destructors end and reap them.
//
// Between fork() and _exit() a child of this threaded program calls only
// async-signal-safe functions.

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace held_recheck
{

// Whom a forked child runs as: the benchmark's own user, or another.
struct Account {
    bool change = false;
    uid_t uid = 0;
    gid_t gid = 0;
};

// In a freshly forked child: becomes the account and dies with the
// benchmark. The change of user clears the death signal and makes the
// process undumpable, which hides its /proc entries from its own user as
// well: both are set again afterwards, so that the child looks like any
// program of that user. A benchmark that ended before that shows as
// another parent.
inline bool BecomeChild(const Account& account, pid_t benchmark)
{
    if (account.change &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(account.gid, account.gid, account.gid) != 0 ||
         ::setresuid(account.uid, account.uid, account.uid) != 0 ||
         ::prctl(PR_SET_DUMPABLE, 1) != 0))
        return false;
    return ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == benchmark;
}

// Reads the one-byte reports of children that each write '1' when ready
// (and exit without writing when not) until every child has closed its
// end; the number of '1's, or -1 after timeoutMs.
inline int CountReady(int readEnd, int timeoutMs)
{
    int ready = 0;
    for (;;) {
        pollfd wait{readEnd, POLLIN, 0};
        const int polled = ::poll(&wait, 1, timeoutMs);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return -1;
        char reports[256];
        const ssize_t got = ::read(readEnd, reports, sizeof reports);
        if (got == 0)
            return ready;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        for (ssize_t i = 0; i < got; ++i)
            ready += reports[i] == '1';
    }
}

inline void KillAndReap(pid_t child)
{
    ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Idle processes that sleep in pause() until they are killed, each with the
// mappings of this program (a Qt program's, as many desktop processes
// have) and its three standard descriptors on /dev/null, so that what a
// look at them costs does not depend on where the benchmark's own output
// goes (a file there would count as open for writing).
class IdleCrowd
{
public:
    IdleCrowd(int count, const Account& account)
    {
        int report[2];
        if (::pipe2(report, O_CLOEXEC) != 0)
            return;
        const pid_t benchmark = ::getpid();
        for (int i = 0; i < count; ++i) {
            const pid_t child = ::fork();
            if (child < 0)
                break; // a process limit: the report says how many started
            if (child == 0) {
                ::close(report[0]);
                if (!BecomeChild(account, benchmark))
                    ::_exit(1);
                const char ready = '1';
                const int nothing = ::open("/dev/null", O_RDWR);
                if (::write(report[1], &ready, 1) != 1 || nothing < 0 || ::dup2(nothing, 0) < 0 ||
                    ::dup2(nothing, 1) < 0 || ::dup2(nothing, 2) < 0)
                    ::_exit(1);
                ::close_range(3, ~0U, 0);
                for (;;)
                    ::pause();
            }
            m_children.push_back(child);
        }
        ::close(report[1]);
        m_ready = CountReady(report[0], 60000);
        ::close(report[0]);
    }
    ~IdleCrowd()
    {
        for (const pid_t child : m_children)
            ::kill(child, SIGKILL);
        for (const pid_t child : m_children)
            KillAndReap(child);
    }
    IdleCrowd(const IdleCrowd&) = delete;
    IdleCrowd& operator=(const IdleCrowd&) = delete;

    // How many children sleep as asked (-1 when they did not report).
    int ready() const { return m_ready; }

private:
    std::vector<pid_t> m_children;
    int m_ready = -1;
};

// A writer that opens each of its files for writing (creating it, mode
// 0644), writes 4 KiB into each and keeps them open until release().
class HeldWriter
{
public:
    HeldWriter(const std::vector<std::string>& paths, const Account& account)
    {
        int report[2];
        int control[2];
        if (::pipe2(report, O_CLOEXEC) != 0)
            return;
        if (::pipe2(control, O_CLOEXEC) != 0) {
            ::close(report[0]);
            ::close(report[1]);
            return;
        }
        const pid_t benchmark = ::getpid();
        m_child = ::fork();
        if (m_child == 0) {
            ::close(report[0]);
            ::close(control[1]);
            if (!BecomeChild(account, benchmark))
                ::_exit(1);
            ::umask(0);
            static const char block[4096] = {'w'};
            for (const std::string& path : paths) {
                const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
                if (fd < 0 || ::write(fd, block, sizeof block) != ssize_t(sizeof block))
                    ::_exit(1);
            }
            const char ready = '1';
            if (::write(report[1], &ready, 1) != 1)
                ::_exit(1);
            ::close(report[1]);
            // Holds the files until the benchmark closes its end (or dies).
            char end;
            while (::read(control[0], &end, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(report[1]);
        ::close(control[0]);
        m_control = control[1];
        m_ready = m_child > 0 && CountReady(report[0], 20000) == 1;
        ::close(report[0]);
    }
    ~HeldWriter()
    {
        if (m_control >= 0)
            ::close(m_control);
        if (m_child > 0)
            KillAndReap(m_child);
    }
    HeldWriter(const HeldWriter&) = delete;
    HeldWriter& operator=(const HeldWriter&) = delete;

    // Every file is open and written.
    bool ready() const { return m_ready; }

    // Closes the files (the writer ends) and waits for it.
    void release()
    {
        if (m_control >= 0)
            ::close(m_control);
        m_control = -1;
        if (m_child > 0)
            while (::waitpid(m_child, nullptr, 0) < 0 && errno == EINTR) {
            }
        m_child = -1;
    }

private:
    pid_t m_child = -1;
    int m_control = -1;
    bool m_ready = false;
};

} // namespace held_recheck
