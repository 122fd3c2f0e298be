#pragma once

#include "window/texts.h"

#include <filesystem>
#include <optional>
#include <string>

// The reason a folder path that is not absolute is refused. Where the
// separator is a backslash, a full path begins with a drive or a server's
// share, and the refusal says so; elsewhere it begins at "/".
inline constexpr TextId kFolderNotAbsoluteText = std::filesystem::path::preferred_separator == '\\'
                                                     ? TextId::FolderNotAbsoluteOnDrives
                                                     : TextId::FolderNotAbsolute;

// What the window asks the system about folders.
class FolderChecks
{
public:
    virtual ~FolderChecks() = default;
    // Nothing when path names an existing folder (links followed), else
    // the system's reason, in the system's words.
    virtual std::optional<std::string> folderRefusal(const std::filesystem::path& path) const = 0;
    // The user's home folder.
    virtual std::filesystem::path homeFolder() const = 0;
};

// The folder the folder dialog opens at for a row that holds rowFolder:
// the folder itself when it exists, else its nearest existing parent, else
// (an empty row, or a path that is not absolute) the home folder. The
// program's working directory is never used: it is wherever the program
// happened to be started.
std::filesystem::path dialogStartFolder(const std::filesystem::path& rowFolder,
                                        const FolderChecks& checks);

// A folder path that the user typed: nothing when it names an existing
// folder, otherwise the error box text: the path, a line break, and why it
// is refused. A path that is not absolute is refused with a reason of our
// own: it would be taken relative to whatever folder the program was
// started in. A missing or unreachable folder (the empty path too) gives
// the system's reason.
std::optional<std::string> typedFolderRefusal(const std::filesystem::path& path,
                                              const FolderChecks& checks, Language language);
