#pragma once

#include "engine/system_error.h"

#include <windows.h>

#include <string>

// The system's error codes (GetLastError) as the copy engine keeps them:
// every code below kOwnErrorBase is the system's, 0 is none.
namespace platform
{

// Whether a code says that a path names nothing (no such file or folder).
bool isMissingError(DWORD code);
SystemError windowsError(DWORD code);
// The error the last failed call of this thread left.
inline SystemError lastWindowsError()
{
    return windowsError(GetLastError());
}

// The system's message for a code in the user's language, on one line,
// without the line break at its end; "" when the system has none.
std::string windowsMessage(DWORD code);

} // namespace platform
