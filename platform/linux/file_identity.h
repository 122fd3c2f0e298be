#pragma once

#include <QtGlobal>

namespace platform
{

// What tells one state of one file from another: which file it is (device
// and inode) and whether it changed (size, modification and status change
// times, in nanoseconds).
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool isValid() const { return size >= 0; }
    bool sameFile(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode;
    }
    bool operator==(const FileIdentity& other) const = default;
};

} // namespace platform
