#pragma once

#include "platform/linux/copy_step.h"
#include "platform/linux/file_identity.h"

#include <QString>

namespace platform
{

// The result of one whole-file copy.
struct CopyOutcome {
    bool ok = false;
    int error = 0;            // the reason when !ok
    FileIdentity source;      // the source as it was copied
    quint64 targetDevice = 0; // the file system that holds the copy
    quint64 targetInode = 0;  // the copy itself on that file system
};

// Copies the regular file source to target, replacing a file of that name.
//
// - The target is replaced atomically (a temporary file in the target's
//   folder, renamed over it); a failed copy leaves the old target as it was.
// - Only a regular file is copied; a link is never followed; a named pipe,
//   socket or device fails at once.
// - A file another program holds open for writing, or one that changes
//   while it is copied, fails.
// - Source and target being one file fails.
// - The copy keeps the source's permission bits and modification time.
//
// The data is not flushed to stable storage here: see DurabilityBatch.
//
// kind Unnamed (the default) uses an unnamed temporary file where the file
// system has them; Named always takes the path that file systems without
// them take: a hidden named temporary file renamed over the target.
enum class TemporaryKind { Unnamed, Named };
CopyOutcome copyFileSafely(const QString& source, const QString& target,
                           TemporaryKind kind = TemporaryKind::Unnamed);

class SourceHold;
class TargetNames;
// The same from a source that a copy run holds open (and leased) from its
// first copy to its delete; fails when the hold's lease was broken or the
// file changed since it was opened. With names, a target name that is
// taken must be stored in exactly that spelling (see TargetNames). A
// test's step hook, when given, is called once the data is copied.
CopyOutcome copyHeldSource(const SourceHold& hold, const QString& target,
                           TemporaryKind kind = TemporaryKind::Unnamed,
                           TargetNames* names = nullptr, const CopyStepHook* stepHook = nullptr);

} // namespace platform
