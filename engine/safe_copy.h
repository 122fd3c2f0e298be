#pragma once

#include "engine/copy_batch.h"

class CopyProgress;
class CopySteps;
class HeldSource;

// One copy of a held source, the same on every system, in this order:
// - refused: a source a writer is at work on (OwnError::OpenForWriting) or
//   has opened since it was held (OwnError::ChangedDuringCopy); a target
//   name that denotes the source itself (OwnError::SameFile), or that is
//   taken and stored under another spelling (OwnError::NameDiffersInCase);
// - the data goes into a temporary file beside the target, which then gets
//   the source's state; the copy fails, and its temporary file goes, when
//   the source's guard was broken or the source changed while it was read
//   (OwnError::ChangedDuringCopy), the source stayed as it was but gave
//   other bytes than its size (OwnError::SizeDiffersFromRead: a file system
//   that reports a wrong size; never padded or cut to it), or the temporary
//   file holds less or more (OwnError::ShortCopy);
// - put in place in one step that replaces the target, so that a failed
//   copy leaves an old target as it was;
// - a target folder that is a view of the source folder (a share or a
//   mount of it, with file numbers of its own) gets past the same-file
//   test: once the copy took the source's own name, the source's name
//   denotes another file of the source's size and modification time, and
//   the pair is refused as the same file is (OwnError::SameFile), so that
//   the source is not deleted.
CopyResult copySafely(const HeldSource& source, CopySteps& steps, CopyProgress& progress);
