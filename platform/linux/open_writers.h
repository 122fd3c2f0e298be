#pragma once

#include <cstdint>
#include <set>
#include <utility>

namespace platform
{

// The files that local processes hold open for writing, as /proc shows
// them: descriptors opened write-only or read-write (/proc/<pid>/fd and
// /proc/<pid>/fdinfo), and shared writable mappings (/proc/<pid>/maps),
// which keep a file writable after its descriptor was closed. /proc shows
// the descriptors of our own user's processes, and of every process when
// we run as root; the others' are left out, and the snapshot then says it
// is incomplete.
class OpenWriterSnapshot
{
public:
    // Scans /proc now.
    static OpenWriterSnapshot take();

    bool holdsOpenForWriting(uint64_t device, uint64_t inode) const
    {
        return m_files.count({device, inode}) != 0;
    }
    // Every process could be looked at.
    bool complete() const { return m_complete; }

private:
    std::set<std::pair<uint64_t, uint64_t>> m_files; // device, inode
    bool m_complete = true;
};

// Scans of /proc for a copy run that asks about many files: one scan takes
// milliseconds, so a snapshot serves again while it is younger than
// maxAgeNs, unless the caller asks for a fresh one (because the file was
// opened since, say). A file that a snapshot shows held is looked at anew
// before the answer is given, so a writer that has closed meanwhile does
// not hold its file.
class OpenWriterScan
{
public:
    explicit OpenWriterScan(int64_t maxAgeNs) : m_maxAgeNs(maxAgeNs) {}
    bool holdsOpenForWriting(uint64_t device, uint64_t inode, bool fresh);
    // Whether the snapshot that gave the last answer saw every process.
    bool lastComplete() const { return m_snapshot.complete(); }

private:
    int64_t m_maxAgeNs;
    int64_t m_takenNs = -1;
    OpenWriterSnapshot m_snapshot;
};

} // namespace platform
