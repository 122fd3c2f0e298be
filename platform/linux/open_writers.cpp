#include "platform/linux/open_writers.h"

#include "platform/linux/clocks.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform
{

namespace
{

bool isNumber(const char* text)
{
    if (*text == '\0')
        return false;
    for (; *text; ++text) {
        if (*text < '0' || *text > '9')
            return false;
    }
    return true;
}

// The open flags of /proc/<pid>/fdinfo/<fd> ("flags:\t0100002", octal).
bool openedForWriting(const std::string& fdinfo)
{
    FILE* file = std::fopen(fdinfo.c_str(), "re");
    if (!file)
        return false; // closed meanwhile
    char line[256];
    bool writing = false;
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, "flags:", 6) == 0) {
            const unsigned long flags = std::strtoul(line + 6, nullptr, 8);
            writing = (flags & O_ACCMODE) == O_WRONLY || (flags & O_ACCMODE) == O_RDWR;
            break;
        }
    }
    std::fclose(file);
    return writing;
}

// Adds the files that the process's descriptors hold open for writing;
// false when the process's descriptors cannot be read.
bool scanDescriptors(const std::string& process, std::set<std::pair<uint64_t, uint64_t>>& files)
{
    const std::string fdFolder = process + "/fd";
    DIR* dir = opendir(fdFolder.c_str());
    if (!dir)
        return errno == ENOENT; // ended meanwhile: nothing to miss
    while (const dirent* item = readdir(dir)) {
        if (!isNumber(item->d_name))
            continue;
        const std::string link = fdFolder + '/' + item->d_name;
        // The link's own mode mirrors the descriptor's access mode: skip
        // the read-only ones without opening their fdinfo.
        struct stat linkInfo {
        };
        if (::lstat(link.c_str(), &linkInfo) != 0 || !(linkInfo.st_mode & S_IWUSR))
            continue;
        struct stat target {
        };
        if (::stat(link.c_str(), &target) != 0 || !S_ISREG(target.st_mode))
            continue;
        if (openedForWriting(process + "/fdinfo/" + item->d_name))
            files.insert({uint64_t(target.st_dev), uint64_t(target.st_ino)});
    }
    closedir(dir);
    return true;
}

// Adds the files that the process maps shared and writable; false when its
// mappings cannot be read.
bool scanMappings(const std::string& process, std::set<std::pair<uint64_t, uint64_t>>& files)
{
    FILE* maps = std::fopen((process + "/maps").c_str(), "re");
    if (!maps)
        return errno == ENOENT;
    char line[4096];
    bool ok = true;
    while (std::fgets(line, sizeof line, maps)) {
        // "start-end perms offset major:minor inode path"; most mappings are
        // private or read-only, and are passed over before the line is
        // parsed.
        const char* field = std::strchr(line, ' ');
        const bool sharedWritable =
            field && std::strlen(field) > 4 && field[2] == 'w' && field[4] == 's';
        char perms[8] = {};
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (sharedWritable &&
            std::sscanf(line, "%*x-%*x %7s %*x %x:%x %llu", perms, &major, &minor, &inode) == 4 &&
            inode != 0 && perms[1] == 'w' && perms[3] == 's')
            files.insert({uint64_t(makedev(major, minor)), uint64_t(inode)});
        // A line longer than the buffer: skip its rest.
        while (!std::strchr(line, '\n') && std::fgets(line, sizeof line, maps)) {
        }
    }
    if (std::ferror(maps))
        ok = false;
    std::fclose(maps);
    return ok;
}

} // namespace

OpenWriterSnapshot OpenWriterSnapshot::take()
{
    OpenWriterSnapshot snapshot;
    DIR* proc = opendir("/proc");
    if (!proc) {
        snapshot.m_complete = false;
        return snapshot;
    }
    while (const dirent* item = readdir(proc)) {
        if (!isNumber(item->d_name))
            continue;
        const std::string process = std::string("/proc/") + item->d_name;
        const bool descriptors = scanDescriptors(process, snapshot.m_files);
        const bool mappings = scanMappings(process, snapshot.m_files);
        if (!descriptors || !mappings)
            snapshot.m_complete = false;
    }
    closedir(proc);
    return snapshot;
}

bool OpenWriterScan::holdsOpenForWriting(uint64_t device, uint64_t inode, bool fresh)
{
    bool scanned = false;
    auto scan = [&] {
        m_snapshot = OpenWriterSnapshot::take();
        m_takenNs = monotonicNowNs();
        scanned = true;
    };
    if (fresh || m_takenNs < 0 || monotonicNowNs() - m_takenNs > m_maxAgeNs)
        scan();
    if (!m_snapshot.holdsOpenForWriting(device, inode))
        return false;
    if (!scanned)
        scan(); // held in an older snapshot: see whether it still is
    return m_snapshot.holdsOpenForWriting(device, inode);
}

} // namespace platform
