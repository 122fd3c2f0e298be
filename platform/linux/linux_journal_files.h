#pragma once

#include "engine/journal_files.h"

#include <filesystem>

// The activity journal's files on Linux: POSIX calls on the path's bytes,
// errno as the reason.
class LinuxJournalFiles : public JournalFiles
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

// Where the journal lives: the per-user state folder, beside the error log
// when that cannot lie beside the program ($XDG_STATE_HOME/RZ).
std::filesystem::path activityJournalFolder();

} // namespace platform
