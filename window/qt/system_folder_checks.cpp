/*
 * Answers folder questions from the running system: error number 0 from the check becomes no
 * value, any other its text as UTF-8.
 */
#include "window/qt/system_folder_checks.h"

#include "platform/linux/folder_check.h"
#include "shell/qt/path_codec.h"
#include "shell/qt/qt_texts.h"

#include <QDir>

std::optional<std::string>
SystemFolderChecks::folderRefusal(const std::filesystem::path& path) const
{
    const int error = platform::checkExistingDirectory(path);
    if (error == 0)
        return std::nullopt;
    return platform::errorText(error).toStdString();
}

std::filesystem::path SystemFolderChecks::homeFolder() const
{
    return platform::pathFromText(QDir::homePath());
}
