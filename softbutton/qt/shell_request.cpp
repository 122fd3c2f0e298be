/*
 * Opens a target through QDesktopServices or starts it with QProcess, detached, so that the
 * program outlives this one.
 */
#include "softbutton/qt/shell_request.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace shell_request
{

bool openAddress(const QString& address)
{
    // Tolerant parsing lets small slips through, such as a space in the path.
    const QUrl url(address, QUrl::TolerantMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool openFile(const QString& file, const QString& parameters)
{
    if (file.isEmpty())
        return false;
    const QFileInfo info(file);
    if (info.exists()) {
        // Folders can count as executable too, so isFile() sends them to the desktop instead of
        // trying to start them.
        if (info.isFile() && info.isExecutable())
            return QProcess::startDetached(info.absoluteFilePath(),
                                           QProcess::splitCommand(parameters));
        return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
    // A bare program name is looked up on the search path.
    const QString program = QStandardPaths::findExecutable(file);
    return !program.isEmpty() &&
           QProcess::startDetached(program, QProcess::splitCommand(parameters));
}

} // namespace shell_request
