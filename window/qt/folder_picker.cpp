#include "window/qt/folder_picker.h"

#include "platform/linux/folder_check.h"
#include "platform/linux/system_error.h"
#include "shell/qt/message_box.h"
#include "window/qt/folder_dialog_start.h"

#include <QFileDialog>
#include <QStringList>

#include <optional>

namespace
{

// The folder as callers keep it: without a trailing "/", except the root,
// which would otherwise read as an empty (cancelled) result.
QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// One showing of the dialog: the chosen folder as the dialog gives it, or
// no value when the user cancelled.
std::optional<QString> askOnce(const QString& title, QWidget* owner, const QString& start)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QLatin1String(kFolderPickerObjectName));
    // The widget dialog, so that it looks the same everywhere and can be
    // found among the application's modal windows.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(start);
    // Set last: the dialog puts in a title of its own when it has none.
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFiles().value(0);
}

} // namespace

QString browseFolder(const QString& title, QWidget* owner, MessageBoxes& boxes,
                     const QString& rowFolder)
{
    const QString start = folderDialogStart(rowFolder);
    for (;;) {
        const std::optional<QString> chosen = askOnce(title, owner, start);
        if (!chosen)
            return {};
        const int error = folderError(*chosen);
        if (error == 0)
            return withoutTrailingSlash(*chosen);
        // The folder may have gone between the choice and the check.
        const QString text = *chosen + QLatin1Char('\n') + platform::errorText(error);
        boxes.show(BoxKind::Error, text, owner);
    }
}

int folderError(const QString& path)
{
    return platform::checkExistingDirectory(path);
}

bool isFolder(const QString& path)
{
    return folderError(path) == 0;
}
