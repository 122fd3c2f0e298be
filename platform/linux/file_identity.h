#pragma once

#include "engine/file_identity.h"

#include <cstdint>

namespace platform
{

// What tells one state of one file from another: which file it is (device
// and inode) and whether it changed (size, modification and status change
// times, in nanoseconds).
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool isValid() const { return size >= 0; }
    bool sameFile(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode;
    }
    bool operator==(const FileIdentity& other) const = default;

    // The same identity as the copy engine keeps it, whose numbers it never
    // reads; an invalid one names no file.
    operator ::FileIdentity() const
    {
        if (!isValid())
            return {};
        return ::FileIdentity({device, inode}, {size, modifiedNs, changedNs});
    }
    static FileIdentity of(const ::FileIdentity& engine)
    {
        FileIdentity identity;
        if (!engine.isValid())
            return identity;
        identity.device = engine.fileNumbers()[0];
        identity.inode = engine.fileNumbers()[1];
        identity.size = engine.stateNumbers()[0];
        identity.modifiedNs = engine.stateNumbers()[1];
        identity.changedNs = engine.stateNumbers()[2];
        return identity;
    }
};

} // namespace platform
