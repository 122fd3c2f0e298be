#pragma once

#include <functional>
#include <string>

namespace platform
{

// The named points of one copy at which a test may act on the real files,
// to reach a race that no test could time otherwise: the fault injector
// around the real file system. The copy itself goes on as it would.
enum class CopyStep {
    // The source's name was looked at; the source is opened next and must
    // still be the file that name denoted.
    SourceLookedUp,
    // The data is in the temporary file; its size is checked next.
    DataCopied,
};

// Where the copy is at that step.
struct CopyStepPlace {
    std::string source;
    // The temporary file (a /proc/self/fd path for one without a name);
    // empty before DataCopied.
    std::string temporary;
};

using CopyStepHook = std::function<void(CopyStep, const CopyStepPlace&)>;

} // namespace platform
