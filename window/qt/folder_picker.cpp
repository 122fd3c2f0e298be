#include "window/qt/folder_picker.h"

#include <QFileDialog>
#include <QStringList>

std::optional<QString> askForFolder(const QString& title, QWidget* owner, const QString& start)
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
