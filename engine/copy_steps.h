#pragma once

#include "engine/file_identity.h"
#include "engine/system_error.h"

#include <cstdint>

class CopyProgress;

// What one system does for one safe copy of a held source to one target
// (safe_copy.h): the steps the core's order of a copy is made of, each as
// that system does it best. An object serves one copy; it knows the held
// source, the target's folder and name, and the temporary file it makes.
class CopySteps
{
public:
    virtual ~CopySteps() = default;

    // Whether the held source can be read (a hold without an open file
    // cannot): no error, or the system's reason.
    virtual SystemError sourceReadable() = 0;
    // What the target's name denotes right now: nothing (an invalid
    // identity), or the entry there.
    virtual FileIdentity lookAtTarget() = 0;
    // Whether the folder stores the taken target name in exactly its
    // spelling: no error, OwnError::NameDiffersInCase when another spelling
    // reached it, or the reason that could not be told.
    virtual SystemError checkStoredSpelling() = 0;
    // Makes the temporary file in the target's folder that the data goes
    // into (a name of copyTemporaryName's pattern where it has one).
    virtual SystemError createTemporary() = 0;
    // Copies the held source, from its start to its end as it is now, into
    // the temporary file; copied: the bytes that reached it. Gives up with
    // OwnError::ChangedDuringCopy once a writer breaks the source's guard.
    virtual SystemError copyData(CopyProgress& progress, std::int64_t& copied) = 0;
    // A test's named step: the data is in the temporary file.
    virtual SystemError dataCopied() = 0;
    // The held source's identity now, read from the held file itself.
    virtual SystemError sourceNow(FileIdentity& now) = 0;
    // The temporary file's size.
    virtual SystemError writtenSize(std::int64_t& size) = 0;
    // Gives the temporary file what a copy keeps of its source (its
    // permission bits or attributes, and its times).
    virtual SystemError keepSourceState() = 0;
    // Puts the finished temporary file in place under the target's name,
    // replacing what is there in one step (flushed first where the system
    // does so).
    virtual SystemError publish() = 0;
    // Removes the temporary file after a failed step (nothing once it is
    // published).
    virtual void discardTemporary() = 0;
    // What the source's name denotes right now: nothing (an invalid
    // identity), or the entry there.
    virtual FileIdentity lookAtSourceName() = 0;
    // The copy as published: its own file, in the source's state.
    virtual FileIdentity copyIdentity() = 0;
};
