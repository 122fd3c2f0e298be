/*
 * Creates a folder path from the top down, then checks that the result is a folder.
 */
#include "platform/linux/make_folders.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace platform
{

bool makeFolders(const std::filesystem::path& folder)
{
    const std::string& path = folder.native();
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    // Every prefix that ends before a "/", then the whole path.
    for (std::size_t at = 1; at <= path.size(); ++at) {
        // Starting at 1 keeps a leading "/" from giving an empty prefix: "/a/b" makes "/a", then
        // "/a/b".
        if (at < path.size() && path[at] != '/')
            continue;
        const std::string prefix = path.substr(0, at);
        // EEXIST also comes for a plain file, so the closing stat decides.
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace platform
