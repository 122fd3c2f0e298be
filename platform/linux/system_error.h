#pragma once

#include <QString>

// Error codes and their texts, as the copy engine shows them to the user.
//
// Codes below kOwnErrorBase are errno values; the system gives their text.
// The codes from kOwnErrorBase on are this program's own reasons for
// refusing a copy, which the system has no text for.
namespace platform
{

inline constexpr int kOwnErrorBase = 0x20000000;

enum OwnError : int {
    kErrSymbolicLink = kOwnErrorBase + 1,
    kErrNamedPipe,
    kErrSocket,
    kErrDevice,
    kErrNotRegularFile,
    kErrOpenForWriting,
    kErrChangedDuringCopy,
    kErrSameFile,
    kErrShortCopy,
    kErrFolderNotSet,
    kErrReplacedBeforeCopy,
    kErrBadNamePattern,
    kErrTargetWrittenThisRun,
    kErrNameDiffersInCase,
};

// Whether a code says that a path names nothing (no such file or folder).
bool isMissingError(int code);

// The message text for a code followed by "\n"; "" when neither the system
// nor this program has a text for it. System texts are in the user's
// locale.
QString errorText(int code);

} // namespace platform
