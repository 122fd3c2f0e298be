/*
 * Does the activity journal's file work with direct system calls and turns each failure's errno
 * into a SystemError. Reading and the look at a file's end share one way of opening. Each call
 * opens the path anew and keeps no descriptor afterwards, so nothing is shared between calls and a
 * file renamed in between is simply found under its new name.
 */
#include "platform/linux/linux_journal_files.h"

#include "platform/linux/app_paths.h"
#include "platform/linux/descriptor.h"
#include "platform/linux/make_folders.h"
#include "platform/linux/system_error.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Must be called before any other system call can overwrite errno; the return statements build it
// before the local Descriptor closes.
SystemError lastError()
{
    return platform::systemError(errno);
}

platform::Descriptor openedForReading(const std::filesystem::path& path)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path names a pipe, and O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    return platform::Descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
}

} // namespace

JournalFiles::End LinuxJournalFiles::end(const std::filesystem::path& path)
{
    const platform::Descriptor file = openedForReading(path);
    struct stat info;
    if (!file.isOpen() || fstat(file.get(), &info) != 0)
        return {0, true, lastError()};
    if (!S_ISREG(info.st_mode))
        return {0, true, platform::systemError(platform::kErrNotRegularFile)};
    End end{std::uint64_t(info.st_size), true, {}};
    // The preset newline makes an empty file count as ending its line, so size 0 gives endsLine
    // true; a file ending in "abc" gives false.
    char last = '\n';
    if (end.size > 0 && pread(file.get(), &last, 1, off_t(end.size - 1)) == 1)
        end.endsLine = last == '\n';
    return end;
}

SystemError LinuxJournalFiles::append(const std::filesystem::path& path, std::string_view bytes)
{
    // O_APPEND puts each write at the end the file has at that moment, even if another process has
    // added to it since the open. O_NOFOLLOW makes the open fail when the last part of the path is
    // a symbolic link.
    platform::Descriptor file(
        open(path.c_str(),
             O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0644));
    if (!file.isOpen())
        return lastError();
    // One write; the loop only goes on where the system took part of it
    // (a signal, a full disk answers on the next round).
    while (!bytes.empty()) {
        const ssize_t written = write(file.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write that takes nothing yet sets no errno is reported as a full disk; looping on it
        // might never end.
        if (written <= 0)
            return written < 0 ? lastError() : platform::systemError(ENOSPC);
        bytes.remove_prefix(std::size_t(written));
    }
    // Closing can still report a failed write, so the append succeeds only once the close has.
    if (const int closed = file.reset(); closed != 0)
        return platform::systemError(closed);
    return {};
}

SystemError LinuxJournalFiles::makeFolders(const std::filesystem::path& folder)
{
    // A path that no call could be made for leaves errno as it was.
    errno = 0;
    if (platform::makeFolders(folder))
        return {};
    // An empty path, or one holding a zero byte, is refused before the first system call; errno is
    // then still 0 and ENOTDIR is given instead.
    return errno != 0 ? lastError() : platform::systemError(ENOTDIR);
}

SystemError LinuxJournalFiles::replace(const std::filesystem::path& from,
                                       const std::filesystem::path& to)
{
    // rename puts the new file in the old one's place in one step, but only within one file
    // system; across two it fails with EXDEV.
    return std::rename(from.c_str(), to.c_str()) == 0 ? SystemError() : lastError();
}

JournalFiles::Contents LinuxJournalFiles::read(const std::filesystem::path& path)
{
    const platform::Descriptor file = openedForReading(path);
    if (!file.isOpen())
        return {{}, lastError()};
    Contents contents;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        // The bytes read before the failure are handed back along with the error.
        if (got < 0)
            return {std::move(contents.bytes), lastError()};
        if (got == 0)
            return contents;
        contents.bytes.append(buffer.data(), std::size_t(got));
    }
}

ActivityTime LinuxJournalFiles::now()
{
    struct timespec clock;
    clock_gettime(CLOCK_REALTIME, &clock);
    struct tm local;
    localtime_r(&clock.tv_sec, &local);
    // tm counts years from 1900 and months from 0, and tm_gmtoff is in seconds east of UTC: 7200
    // becomes 120 minutes.
    return {
        local.tm_year + 1900, local.tm_mon + 1,         local.tm_mday, local.tm_hour, local.tm_min,
        local.tm_sec,         int(local.tm_gmtoff / 60)};
}

namespace platform
{

std::filesystem::path activityJournalFolder()
{
    return userStateFolder();
}

} // namespace platform
