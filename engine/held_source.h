#pragma once

#include "engine/file_identity.h"
#include "engine/system_error.h"

#include <cstdint>

// What the system's guard against writers says of a held source (Linux: a
// read lease, refused while any process has the file open for writing and
// broken when one opens it so).
enum class WriterGuard {
    Held,
    // Some process writes the file: the system's own answer.
    WriterAtWork,
    // The system offers no guard for this file (Linux: not our file and no
    // CAP_LEASE, or a file system without leases).
    Unavailable,
};

// A source file of a copy run, open from before its first copy until its
// delete, under the system's guard where it offers one. Letting the object
// go closes the file, which gives the guard up.
//
// The run copies one held source into several folders at once: copies
// (CopyBatch::copy), identity(), size(), guard() and guardBroken() are
// called from several threads at the same time; deleteIfUnchanged() only
// once no copy of it is under way.
class HeldSource
{
public:
    virtual ~HeldSource() = default;
    // The file as it was opened.
    virtual const FileIdentity& identity() const = 0;
    // Its size in bytes as it was opened.
    virtual std::uint64_t size() const = 0;
    virtual WriterGuard guard() const = 0;
    // A writer opened the file since the guard was taken.
    virtual bool guardBroken() const = 0;
    // Deletes the file when its name still denotes the very file opened,
    // unchanged since copied, and no writer has opened it (then
    // OwnError::OpenForWriting); closes it either way. No error when it
    // deleted it.
    virtual SystemError deleteIfUnchanged(const FileIdentity& copied) = 0;

    bool guardHeld() const { return guard() == WriterGuard::Held; }
};
