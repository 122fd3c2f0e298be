// The engine's two lists between the settings store and the engine.
//
// A list is stored as its count and one numbered key per entry (two for a
// destination: folder and extension). Reading appends the entries present
// in numeric order and skips empty ones, so engine positions follow the
// stored order without gaps.
#include "engine/copy_engine.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "window/main_window.h"

#include <QHash>

namespace
{

const QString kExtensionCount = QStringLiteral("ListCountExtension");
const QString kExtension = QStringLiteral("ListExtension");
const QString kDirCount = QStringLiteral("ListCountDir");
const QString kDir = QStringLiteral("ListDir");
const QString kDirExtension = QStringLiteral("ListDirExtension");

QString Numbered(const QString& key, qint32 number)
{
    return key + QString::number(number);
}

} // namespace

void MainWindow::saveExtensions()
{
    const qint32 n = gEngine->extensionCount();
    QList<QPair<QString, QString>> entries{{kExtensionCount, QString::number(n)}};
    for (qint32 i = 1; i <= n; ++i)
        entries.append({Numbered(kExtension, i), gEngine->extension(i)});
    writeSettings(entries);
}

void MainWindow::loadExtensions()
{
    gEngine->clearExtensions();
    const qint32 n = readSettingInt32(kExtensionCount, 0);
    for (const auto& [number, text] : readNumberedSettings(kExtension, n)) {
        if (!text.isEmpty())
            gEngine->addExtension(text);
    }
}

void MainWindow::saveDestinations()
{
    const qint32 n = gEngine->destinationCount();
    QList<QPair<QString, QString>> entries{{kDirCount, QString::number(n)}};
    for (qint32 i = 1; i <= n; ++i) {
        entries.append({Numbered(kDir, i), gEngine->destinationFolder(i)});
        entries.append({Numbered(kDirExtension, i), gEngine->destinationExtension(i)});
    }
    writeSettings(entries);
}

void MainWindow::loadDestinations()
{
    gEngine->clearDestinations();
    const qint32 n = readSettingInt32(kDirCount, 0);
    QHash<qint32, QString> extensions;
    for (const auto& [number, text] : readNumberedSettings(kDirExtension, n))
        extensions.insert(number, text);
    for (const auto& [number, folder] : readNumberedSettings(kDir, n)) {
        const QString extension = extensions.value(number);
        if (!folder.isEmpty() && !extension.isEmpty())
            gEngine->addDestination(folder, extension);
    }
}
