#pragma once

#include "engine/system_error.h"

#include <string>

// Error codes and their texts, as the copy engine shows them to the user.
//
// Codes below kOwnErrorBase are errno values; the system gives their text.
// The codes from kOwnErrorBase on are this program's own reasons, defined
// with their texts in engine/system_error.h; here they are the plain codes
// that the Linux side passes around.
namespace platform
{

using ::kOwnErrorBase;
inline constexpr int kErrSymbolicLink = int(OwnError::SymbolicLink);
inline constexpr int kErrNamedPipe = int(OwnError::NamedPipe);
inline constexpr int kErrSocket = int(OwnError::Socket);
inline constexpr int kErrDevice = int(OwnError::Device);
inline constexpr int kErrNotRegularFile = int(OwnError::NotRegularFile);
inline constexpr int kErrOpenForWriting = int(OwnError::OpenForWriting);
inline constexpr int kErrChangedDuringCopy = int(OwnError::ChangedDuringCopy);
inline constexpr int kErrSameFile = int(OwnError::SameFile);
inline constexpr int kErrShortCopy = int(OwnError::ShortCopy);
inline constexpr int kErrFolderNotSet = int(OwnError::FolderNotSet);
inline constexpr int kErrReplacedBeforeCopy = int(OwnError::ReplacedBeforeCopy);
inline constexpr int kErrBadNamePattern = int(OwnError::BadNamePattern);
inline constexpr int kErrTargetWrittenThisRun = int(OwnError::TargetWrittenThisRun);
inline constexpr int kErrNameDiffersInCase = int(OwnError::NameDiffersInCase);

// Whether a code says that a path names nothing (no such file or folder).
bool isMissingError(int code);

// A code of the Linux side (an errno value or one of the program's own) as
// the engine's error value; 0 is no error.
SystemError systemError(int code);

// The system's message for an errno value, in the user's locale, without a
// line break; "" when the system has no text for it.
std::string systemMessage(int code);

} // namespace platform
