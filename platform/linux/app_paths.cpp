#include "platform/linux/app_paths.h"

#include "platform/linux/descriptor.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{

// A number in base 36, lower-case letters after the digits.
std::string base36(std::uint64_t value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[value % 36]);
        value /= 36;
    } while (value != 0);
    return digits;
}

// The home folder as $HOME names it, without "." or ".." steps or a
// trailing slash; "/" when it is not set.
std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        return "/";
    std::string clean = std::filesystem::path(home).lexically_normal().native();
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean;
}

// The folder of the running executable, read as bytes, so that a folder
// whose name is not UTF-8 is named exactly; the working folder when the
// system does not tell.
std::filesystem::path programFolder()
{
    std::string target(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", target.data(), target.size());
    if (length <= 0 || std::size_t(length) >= target.size()) {
        std::error_code ignored;
        return std::filesystem::current_path(ignored);
    }
    target.resize(std::size_t(length));
    const std::size_t slash = target.rfind('/');
    return slash != std::string::npos && slash > 0 ? target.substr(0, slash) : std::string("/");
}

} // namespace

bool folderIsWritable(const std::filesystem::path& folder)
{
    if (folder.empty())
        return false;
    // The log itself, when it is there: can it be opened for writing?
    const std::string log = folder.native() + "/LogError.ini";
    // As a regular file only: O_NONBLOCK so that a named pipe of that name
    // (which would wait for a reader for ever) or a device cannot hang the
    // probe; anything but a regular file counts as not writable.
    const Descriptor existing(
        open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (existing.isOpen()) {
        struct stat info;
        return fstat(existing.get(), &info) == 0 && S_ISREG(info.st_mode);
    }
    if (errno != ENOENT)
        return false;
    // Otherwise: can a new file be made beside it?
    std::random_device random;
    const std::string probe =
        folder.native() + "/.pelorix-probe-" + base36(std::uint64_t(random()) << 32 | random());
    if (!Descriptor(open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600))
             .isOpen())
        return false;
    unlink(probe.c_str());
    return true;
}

std::filesystem::path userStateFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    const std::string base =
        state != nullptr && state[0] == '/' ? std::string(state) : homeFolder() + "/.local/state";
    return base + "/RZ";
}

std::filesystem::path errorLogPathFor(const std::filesystem::path& programFolder)
{
    const std::filesystem::path folder =
        folderIsWritable(programFolder) ? programFolder : userStateFolder();
    return folder.native() + "/LogError.ini";
}

std::filesystem::path errorLogFile()
{
    return errorLogPathFor(programFolder());
}

} // namespace platform
