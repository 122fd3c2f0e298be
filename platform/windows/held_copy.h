#pragma once

#include "platform/windows/copy_step.h"
#include "platform/windows/file_state.h"

#include <windows.h>

#include <string>
#include <string_view>

class CopyProgress;
class WindowsHeldSource;

namespace platform
{

// Copies a held source to folder\name (folder in the extended form),
// replacing a file of that name:
// - the data goes into a hidden temporary file in the folder, read from
//   the held handle at explicit offsets in pieces of 1 MiB (so that several
//   threads may copy one source at once), and gets the source's last write
//   and access times and its attributes (read-only, hidden, system,
//   archive, not indexed);
// - it is flushed to the disk, then put in place in one step that replaces
//   the target, written through; a failed copy leaves an old target as it
//   was, and removes its temporary file;
// - refused: a target that is the source itself (OwnError::SameFile), a
//   taken name that the folder stores under another spelling
//   (OwnError::NameDiffersInCase); OwnError::ChangedDuringCopy when the
//   source changed while it was copied.
// 0 with the copy's state (its own file numbers), or the reason. progress
// is told the bytes written after each piece. A test's step hook, when
// given, is asked at each named step.
DWORD copyHeldFile(const WindowsHeldSource& source, const std::wstring& folder,
                   std::wstring_view name, CopyProgress& progress, const CopyStepHook* stepHook,
                   FileState& copy);

} // namespace platform
