#include "engine/delete_if_unchanged.h"

#include "engine/held_source.h"

SystemError deleteNamedIfUnchanged(SourceDeleteSteps& steps, const FileIdentity& copied)
{
    FileIdentity named;
    if (const SystemError error = steps.lookAtName(named); error.failed())
        return error;
    // Another program may have renamed the file, put another under its
    // name, or changed it since it was copied.
    if (!(named == copied))
        return OwnError::ChangedDuringCopy;
    return steps.removeNamed();
}

SystemError deleteHeldIfUnchanged(const HeldSource& source, SourceDeleteSteps& steps,
                                  const FileIdentity& copied)
{
    if (source.guard() == WriterGuard::WriterAtWork)
        return OwnError::OpenForWriting;
    if (const SystemError error = steps.heldOpen(); error.failed())
        return error;
    // A writer whose open broke the guard in the instant between this check
    // and the remove would write into the removed file: that is a writer
    // reopening a file that had been closed and quiet for the whole quiet
    // interval, which no check can tell from a finished file.
    if (source.guardBroken())
        return OwnError::OpenForWriting;
    return deleteNamedIfUnchanged(steps, copied);
}
