#pragma once

// The copy system of the edition the tests are built for: the core's tests
// run the real engine on the real files of that system.

#include <string>

#ifdef _WIN32
#include "platform/windows/windows_copy_system.h"
using EditionCopySystem = WindowsCopySystem;
#else
#include "platform/linux/linux_copy_system.h"
using EditionCopySystem = LinuxCopySystem;

#include <cerrno>
#endif

namespace core_test
{

// A full disk, as the edition's system tells it: its code, and its message
// (on Windows the system's own, whose words differ between versions). And
// a folder that may not be written to, for deletes that fail.
#ifdef _WIN32
inline constexpr int kReadOnlyError = 19;  // ERROR_WRITE_PROTECT
inline constexpr int kDiskFullError = 112; // ERROR_DISK_FULL
inline std::string diskFullText()
{
    return WindowsErrorTexts().message(kDiskFullError);
}
#else
inline constexpr int kReadOnlyError = EROFS;
inline constexpr int kDiskFullError = ENOSPC;
inline std::string diskFullText()
{
    return "No space left on device";
}
#endif

} // namespace core_test
