#pragma once

// The copy system of the edition the tests are built for: the core's tests
// run the real engine on the real files of that system.

#include "engine/copy_steps.h"
#include "engine/held_source.h"

#include <filesystem>
#include <memory>
#include <string>

#ifdef _WIN32
#include "platform/windows/extended_path.h"
#include "platform/windows/held_copy.h"
#include "platform/windows/windows_copy_system.h"
#include "platform/windows/windows_held_source.h"
using EditionCopySystem = WindowsCopySystem;
#else
#include "platform/linux/file_copy.h"
#include "platform/linux/linux_copy_system.h"
#include "platform/linux/linux_held_source.h"
using EditionCopySystem = LinuxCopySystem;

#include <cerrno>
#endif

namespace core_test
{

// A full disk, as the edition's system tells it: its code, and its message
// (on Windows the system's own, whose words differ between versions). And
// a folder that may not be written to, for deletes that fail; a folder
// that is not there.
#ifdef _WIN32
inline constexpr int kReadOnlyError = 19;  // ERROR_WRITE_PROTECT
inline constexpr int kDiskFullError = 112; // ERROR_DISK_FULL
// A copy into a folder that is not there, and onto a folder's name.
inline constexpr int kMissingFolderError = 3;   // ERROR_PATH_NOT_FOUND
inline constexpr int kTargetIsAFolderError = 5; // ERROR_ACCESS_DENIED
// The line end of a new error log, as Notepad shows it.
inline constexpr const char* kLogLineEnd = "\r\n";
inline std::string diskFullText()
{
    return WindowsErrorTexts().message(kDiskFullError);
}
#else
inline constexpr int kReadOnlyError = EROFS;
inline constexpr int kDiskFullError = ENOSPC;
inline constexpr int kMissingFolderError = ENOENT;
inline constexpr int kTargetIsAFolderError = EISDIR;
inline constexpr const char* kLogLineEnd = "\n";
inline std::string diskFullText()
{
    return "No space left on device";
}
#endif

// The edition's own steps of one copy of source (held by the edition's
// copy system) to folder/name, as its copy batch takes them.
inline std::unique_ptr<CopySteps> editionCopySteps(const HeldSource& source,
                                                   const std::filesystem::path& folder,
                                                   const std::filesystem::path& name)
{
#ifdef _WIN32
    return std::make_unique<platform::WindowsCopySteps>(
        static_cast<const WindowsHeldSource&>(source), platform::extendedPath(folder),
        name.native(), nullptr);
#else
    return std::make_unique<platform::LinuxCopySteps>(
        static_cast<const LinuxHeldSource&>(source).hold(), folder.native() + '/' + name.native(),
        platform::HeldCopyOptions{});
#endif
}

} // namespace core_test
