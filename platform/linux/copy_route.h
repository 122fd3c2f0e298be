#pragma once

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

} // namespace platform
