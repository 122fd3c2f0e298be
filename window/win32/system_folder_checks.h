#pragma once

#include "window/folder_checks.h"

// What the window asks the system about folders, on Windows.
class SystemFolderChecks final : public FolderChecks
{
public:
    std::optional<std::string> folderRefusal(const std::filesystem::path& path) const override;
    std::filesystem::path homeFolder() const override;
};
