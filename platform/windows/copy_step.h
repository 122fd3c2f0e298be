#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace platform
{

// The named points of one copy at which a test may act on the real files
// or make the copy fail there, to reach what no folder of a test can make
// happen on its own. The copy itself goes on as it would.
enum class CopyStep {
    // The data is in the temporary file (named by the hook's path); it is
    // checked and put in place next.
    DataCopied,
};

// Answers 0 for the copy to go on, or the error it fails with there.
using CopyStepHook = std::function<DWORD(CopyStep, const std::wstring& path)>;

} // namespace platform
