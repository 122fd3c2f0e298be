#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <utility>

namespace platform
{

// The files one copy run has written, each known by its identity (device
// and inode) with the source it was copied from.
//
// On a folder that does not tell letter case apart (vfat, a CIFS share, a
// case-folding FUSE file system) "a.dxf" and "A.DXF" name one file, so a
// second source would silently replace the first one's copy. Asking by
// what a target name denotes now, not by comparing names, catches every
// such folder whatever its folding rules. Not for several threads at once.
class WrittenTargets
{
public:
    // A copy of source landed as the file (device, inode).
    void note(std::uint64_t device, std::uint64_t inode, const std::filesystem::path& source);
    // Whether the file (device, inode), which a target name denotes right
    // now (its status without following a link: a copy replaces the link),
    // is one this run wrote from a source other than source.
    bool writtenFromOtherSource(std::uint64_t device, std::uint64_t inode,
                                const std::filesystem::path& source) const;

private:
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::filesystem::path> m_sources;
};

} // namespace platform
