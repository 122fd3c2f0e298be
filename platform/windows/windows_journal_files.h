#pragma once

#include "engine/journal_files.h"

#include <filesystem>

// The activity journal's files on Windows: W functions on extended paths
// (beyond MAX_PATH), the system's codes as the reason. Files are opened
// sharing reading, writing and deleting, so that a reader (pelorix
// --activity, the activity window) never holds up the run's write or the
// rotation.
class WindowsJournalFiles : public JournalFiles
{
public:
    End end(const std::filesystem::path& path) override;
    SystemError append(const std::filesystem::path& path, std::string_view bytes) override;
    SystemError makeFolders(const std::filesystem::path& folder) override;
    SystemError replace(const std::filesystem::path& from,
                        const std::filesystem::path& to) override;
    Contents read(const std::filesystem::path& path) override;
    ActivityTime now() override;
};

namespace platform
{

// Where the journal lives: %LOCALAPPDATA%\Pelorix, the error log's
// per-user folder.
std::filesystem::path activityJournalFolder();

} // namespace platform
