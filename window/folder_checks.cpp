#include "window/folder_checks.h"

#include "window/display_path.h"
#include "window/folder_form.h"

std::filesystem::path dialogStartFolder(const std::filesystem::path& keptFolder,
                                        const FolderChecks& checks)
{
    const std::filesystem::path rowFolder = folderNamedBy(keptFolder);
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
    // A bare drive is the form the rows keep a drive's root in.
    const std::filesystem::path folder = folderNamedBy(path);
    if (!folder.empty() && !folder.is_absolute())
        return displayPath(path) + '\n' + std::string(texts::of(kFolderNotAbsoluteText, language));
    std::optional<std::string> reason = checks.folderRefusal(folder);
    if (!reason)
        return std::nullopt;
    return displayPath(path) + '\n' + *reason;
}
