#pragma once

#include "engine/file_identity.h"
#include "engine/system_error.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

class CopyBatch;
class FolderNames;
class HeldSource;

// The file system as a copy run reaches it. openSource(),
// deleteIfUnchanged() and guardBreakCount() are called from several of the
// run's threads at once; the others from the run's own thread.
class CopyFileSystem
{
public:
    virtual ~CopyFileSystem() = default;

    // Reads the names of folder (no "." or "..") into names.
    virtual SystemError readNames(const std::filesystem::path& folder, FolderNames& names) = 0;
    // Whether path names anything: a file, a folder, a link (a dangling one
    // too) or another entry.
    virtual bool entryExists(const std::filesystem::path& path) = 0;
    // Opens the regular file at path (never following a link, never hanging
    // on a named pipe) and holds it under the system's guard against
    // writers; null with the reason when it cannot be copied.
    virtual std::unique_ptr<HeldSource> openSource(const std::filesystem::path& path,
                                                   SystemError& error) = 0;
    // Deletes path when it still names the very file that was copied,
    // unchanged, and no program has it open for writing
    // (OwnError::OpenForWriting); no error when it deleted it.
    virtual SystemError deleteIfUnchanged(const std::filesystem::path& path,
                                          const FileIdentity& copied) = 0;
    // Removes from folder the temporary files that killed copies left
    // there, once they have not changed since cutoffMs (milliseconds since
    // the epoch), which is asked when the first such file is found.
    virtual void removeStaleTemporaries(const std::filesystem::path& folder,
                                        const std::function<std::int64_t()>& cutoffMs) = 0;
    // How many breaks of its guards the system has told this process of: a
    // run asks its held sources only when the count moved.
    virtual std::uint64_t guardBreakCount() const = 0;
    // The copies of one run.
    virtual std::unique_ptr<CopyBatch> beginCopies() = 0;
    // How many sources a run may keep open at once, from their first copy
    // to their delete: each is one descriptor or handle beside the copies'
    // own, the log's and everything else the process holds. A system with a
    // low limit on open files gets fewer; the others are opened for each
    // copy and looked at afresh before their delete.
    virtual std::size_t sourcesToHold() const { return kMostSourcesHeld; }
    static constexpr std::size_t kMostSourcesHeld = 256;
    // A big run (thousands of files) ended and let go of what it
    // allocated: the memory the process holds free may go back to the
    // system (glibc keeps freed heap for later use, so a big run would
    // otherwise stay resident). Nothing by default, for an allocator that
    // gives memory back by itself.
    virtual void giveFreedMemoryBack() {}
};
