/*
 * Tests a typed folder path and returns nothing if it is a folder, else the path and the reason on
 * a second line.
 */
#include "window/typed_folder_check.h"

#include "engine/copy_engine.h"
#include "shell/program.h"
#include "window/folder_picker.h"
#include "window/texts.h"

#include <QDir>

std::optional<QString> TypedFolderRefusal(const QString& path, qint16 language)
{
    // An empty path is not refused here but goes on to the folder test.
    if (!path.isEmpty() && !QDir::isAbsolutePath(path))
        return path + QLatin1Char('\n') + languageText(TextId::FolderNotAbsolute, language);
    if (isFolder(path))
        return std::nullopt;
    // Take the reason before anything else can leave another one.
    return path + QLatin1Char('\n') + gEngine->errorText(0);
}
