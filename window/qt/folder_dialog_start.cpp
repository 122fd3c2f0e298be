#include "window/qt/folder_dialog_start.h"

#include "platform/linux/folder_check.h"

#include <QDir>

namespace
{

bool isFolder(const QString& path)
{
    return platform::checkExistingDirectory(path) == 0;
}

} // namespace

QString folderDialogStart(const QString& rowFolder)
{
    if (rowFolder.isEmpty() || !QDir::isAbsolutePath(rowFolder))
        return QDir::homePath();
    // Climb one name at a time: the first folder that exists is the
    // nearest one the user meant. "/" always exists, so the walk ends.
    QString folder = QDir::cleanPath(rowFolder);
    while (!isFolder(folder)) {
        const qsizetype cut = folder.lastIndexOf(QLatin1Char('/'));
        if (cut <= 0)
            return isFolder(QStringLiteral("/")) ? QStringLiteral("/") : QDir::homePath();
        folder.truncate(cut);
    }
    return folder;
}
