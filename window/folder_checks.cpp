#include "window/folder_checks.h"

#include "window/display_path.h"

std::filesystem::path dialogStartFolder(const std::filesystem::path& rowFolder,
                                        const FolderChecks& checks)
{
    if (rowFolder.empty() || !rowFolder.is_absolute())
        return checks.homeFolder();
    const auto isFolder = [&](const std::filesystem::path& path) {
        return !checks.folderRefusal(path).has_value();
    };
    // Climb one name at a time: the first folder that exists is the
    // nearest one the user meant. The root always exists, so the walk ends.
    std::filesystem::path folder = rowFolder.lexically_normal();
    if (!folder.has_filename() && folder != folder.root_path())
        folder = folder.parent_path();
    while (!isFolder(folder)) {
        if (folder == folder.root_path())
            return checks.homeFolder();
        folder = folder.parent_path();
    }
    return folder;
}

std::optional<std::string> typedFolderRefusal(const std::filesystem::path& path,
                                              const FolderChecks& checks, Language language)
{
    if (!path.empty() && !path.is_absolute())
        return displayPath(path) + '\n' +
               std::string(texts::of(TextId::FolderNotAbsolute, language));
    std::optional<std::string> reason = checks.folderRefusal(path);
    if (!reason)
        return std::nullopt;
    return displayPath(path) + '\n' + *reason;
}
