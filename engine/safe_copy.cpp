#include "engine/safe_copy.h"

#include "engine/copy_steps.h"
#include "engine/held_source.h"

namespace
{

CopyResult failed(SystemError error)
{
    CopyResult result;
    result.error = error;
    return result;
}

} // namespace

CopyResult copySafely(const HeldSource& source, CopySteps& steps, CopyProgress& progress)
{
    if (source.guard() == WriterGuard::WriterAtWork)
        return failed(OwnError::OpenForWriting);
    if (const SystemError error = steps.sourceReadable(); error.failed())
        return failed(error);
    if (source.guardBroken())
        return failed(OwnError::ChangedDuringCopy);
    const FileIdentity& held = source.identity();
    if (const FileIdentity existing = steps.lookAtTarget(); existing.isValid()) {
        if (existing.sameFile(held))
            return failed(OwnError::SameFile);
        if (const SystemError error = steps.checkStoredSpelling(); error.failed())
            return failed(error);
    }

    if (const SystemError error = steps.createTemporary(); error.failed())
        return failed(error);
    // From here on a failure removes the temporary file again.
    auto failWithTemporary = [&steps](SystemError error) {
        steps.discardTemporary();
        return failed(error);
    };
    std::int64_t copied = 0;
    if (const SystemError error = steps.copyData(progress, copied); error.failed())
        return failWithTemporary(error);
    if (const SystemError error = steps.dataCopied(); error.failed())
        return failWithTemporary(error);
    FileIdentity now;
    if (const SystemError error = steps.sourceNow(now); error.failed())
        return failWithTemporary(error);
    if (source.guardBroken())
        return failWithTemporary(OwnError::ChangedDuringCopy);
    // Changed since it was opened (without a guard nothing else tells).
    if (!(now == held))
        return failWithTemporary(OwnError::ChangedDuringCopy);
    // Unchanged before and after, yet not the bytes its size says: the file
    // system tells a size it does not hold. The copy is never padded or cut
    // to that size; it fails, and the source stays.
    if (copied != std::int64_t(source.size()))
        return failWithTemporary(OwnError::SizeDiffersFromRead);
    std::int64_t written = 0;
    if (const SystemError error = steps.writtenSize(written); error.failed())
        return failWithTemporary(error);
    if (written != std::int64_t(source.size()))
        return failWithTemporary(OwnError::ShortCopy);
    if (const SystemError error = steps.keepSourceState(); error.failed())
        return failWithTemporary(error);
    if (const SystemError error = steps.publish(); error.failed())
        return failWithTemporary(error);

    const FileIdentity sourceName = steps.lookAtSourceName();
    if (sourceName.isValid() && !sourceName.sameFile(held) &&
        sourceName.sameSizeAndModification(held))
        return failed(OwnError::SameFile);
    CopyResult result;
    result.source = held;
    result.copy = steps.copyIdentity();
    return result;
}
