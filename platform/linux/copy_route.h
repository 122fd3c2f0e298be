#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace platform
{

// How one copy moves its data, chosen by the file systems of its two ends.
struct CopyRoute {
    // copy_file_range first: it shares blocks on a local file system and
    // copies on the server within one NFS or SMB share.
    bool kernelCopy = true;
    // Where the kernel copy cannot go on, large reads and writes instead of
    // sendfile, whose 64 KiB steps each cost a round trip to a share or a
    // FUSE daemon.
    bool largeWrites = false;
};

// The route from the open source in to the open target out: the kernel
// copy as always between local file systems (and as a fallback, when a
// file system cannot be told); large writes wherever a network or FUSE
// file system is at either end, after the kernel copy only within one
// share, since FUSE daemons seldom copy by themselves.
CopyRoute copyRouteFor(int in, int out);

// The routes of one copy run, asked of the system once per source file
// system and target folder instead of twice per copy: a folder's file
// system does not change during a run. Several threads may ask at once.
class CopyRouteCache
{
public:
    // The route from in (a source on sourceDevice) to out (a new file in
    // targetFolder).
    CopyRoute routeFor(int in, int out, std::uint64_t sourceDevice,
                       const std::string& targetFolder);

private:
    std::mutex m_mutex;
    std::map<std::pair<std::uint64_t, std::string>, CopyRoute> m_routes;
};

} // namespace platform
