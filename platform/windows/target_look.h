#pragma once

#include "platform/windows/file_state.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace platform
{

// What a copy's target name (extended path) denotes right now, a link
// itself and not what it points to: nothing (false), or an entry and its
// state. A name that cannot be looked at counts as free: putting the copy
// in place then fails with the reason, if there is one.
bool lookAtTarget(const std::wstring& target, FileState& state);

// Windows folders do not tell letter case apart, so a target name that is
// taken may be another file's under another spelling ("A.DXF" for
// "a.dxf"), which a copy must not replace: 0 when the folder stores the
// entry under exactly name, OwnError::NameDiffersInCase when under another
// spelling (or an 8.3 short name matched), or the reason it could not be
// told (then the copy is refused too).
DWORD checkStoredSpelling(const std::wstring& target, std::wstring_view name);

} // namespace platform
