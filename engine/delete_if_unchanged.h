#pragma once

#include "engine/file_identity.h"
#include "engine/system_error.h"

class HeldSource;

// What a system does to delete a source of a copy run: look at the entry
// that the source's name denotes now, and remove that very entry.
class SourceDeleteSteps
{
public:
    virtual ~SourceDeleteSteps() = default;
    // Whether the held file is open (no error), or the system's reason;
    // only the delete of a held source asks.
    virtual SystemError heldOpen() = 0;
    // What the source's name denotes now, in its state now; the reason
    // when it cannot be looked at. The delete of a name that is not held
    // refuses here a file that a program has open for writing
    // (OwnError::OpenForWriting).
    virtual SystemError lookAtName(FileIdentity& named) = 0;
    // Removes the entry looked at.
    virtual SystemError removeNamed() = 0;
};

// The delete of a held source: refused while a writer is at work on it or
// has opened it since it was held (OwnError::OpenForWriting); the name must
// still denote the very file that was copied, unchanged
// (OwnError::ChangedDuringCopy). No error when it deleted it. The caller
// lets the held file go afterwards, whatever the answer.
SystemError deleteHeldIfUnchanged(const HeldSource& source, SourceDeleteSteps& steps,
                                  const FileIdentity& copied);

// The delete of a source by its name alone: the same, with the writers
// refused when the name is looked at.
SystemError deleteNamedIfUnchanged(SourceDeleteSteps& steps, const FileIdentity& copied);
