/*
 * Checks a typed path in two steps, its form and then the folder itself, and builds the refusal
 * from the step that fails.
 */
#include "window/qt/typed_folder_check.h"

#include "platform/linux/system_error.h"
#include "window/qt/folder_picker.h"
#include "window/qt/texts.h"

#include <QDir>

std::optional<QString> typedFolderRefusal(const QString& path, Language language)
{
    // QDir counts an empty path as relative, so it is let through here to get the system's reason
    // instead.
    if (!path.isEmpty() && !QDir::isAbsolutePath(path))
        return path + QLatin1Char('\n') + languageText(TextId::FolderNotAbsolute, language);
    const int error = folderError(path);
    if (error == 0)
        return std::nullopt;
    return path + QLatin1Char('\n') + platform::errorText(error);
}
