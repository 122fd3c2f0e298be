#pragma once

#include "engine/file_identity.h"
#include "engine/system_error.h"

#include <filesystem>
#include <vector>

class CopyProgress;
class HeldSource;

// The result of one whole-file copy.
struct CopyResult {
    SystemError error;   // none when the copy is in place
    FileIdentity source; // the source as it was copied
    FileIdentity copy;   // the copy as it was written

    bool ok() const { return !error.failed(); }
};

// The copies of one copy run: what the run wrote where, and what must be on
// stable storage before a source is deleted.
//
// The run makes copies into different folders at once: copy() and
// noteLanded() are called from several threads at the same time (copies
// into one folder are made one after another, in the run's order);
// willCopyInto() and flush() from one thread while no copy is under way.
class CopyBatch
{
public:
    virtual ~CopyBatch() = default;

    // Call for each folder the run will copy into, before it copies.
    virtual void willCopyInto(const std::filesystem::path& folder) = 0;
    // Copies the held source (opened at sourcePath) to folder/name: into a
    // temporary file in the folder, then put in place, so a failed copy
    // leaves an old target as it was. The copy keeps the source's
    // permission bits and modification time. Refused: a target that is the
    // source itself (OwnError::SameFile), a taken name that the folder
    // stores under another spelling (OwnError::NameDiffersInCase), a target
    // this run already wrote from another source
    // (OwnError::TargetWrittenThisRun). Fails when a writer opened the
    // source or it changed while it was copied (OwnError::ChangedDuringCopy).
    // progress is told the bytes written so far as the data goes.
    virtual CopyResult copy(const HeldSource& source, const std::filesystem::path& sourcePath,
                            const std::filesystem::path& folder, const std::filesystem::path& name,
                            CopyProgress& progress) = 0;
    // The copy at target (in folder) landed and must reach stable storage
    // before its source goes; its flush may start now.
    virtual void noteLanded(const std::filesystem::path& target,
                            const std::filesystem::path& folder, const CopyResult& copy) = 0;
    // Waits for the flushes of every noted copy and of the folders that got
    // their names; answers, in the order the copies were noted (the order
    // in which the noteLanded calls took place), no error for each copy
    // that is on stable storage and the reason for each that may not be.
    virtual std::vector<SystemError> flush() = 0;
};
