/*
 * Passes addresses and documents to the desktop's URL handler and starts programs as detached
 * processes, which outlive this one. Failures are not reported to the caller.
 */
#include "softbutton/qt/shell_request.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace shell_request
{

void openAddress(const QString& address)
{
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid())
        return;
    QDesktopServices::openUrl(url);
}

void openFile(const QString& file, const QString& parameters)
{
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    if (info.exists()) {
        // The isFile test matters because directories can carry the executable permission too;
        // they go to the desktop handler below.
        if (info.isFile() && info.isExecutable()) {
            QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(parameters));
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
        return;
    }
    // A bare program name is looked up on the search path.
    const QString program = QStandardPaths::findExecutable(file);
    if (!program.isEmpty())
        QProcess::startDetached(program, QProcess::splitCommand(parameters));
}

} // namespace shell_request
