// The engine's two lists between the settings store and the engine.
#include "engine/copy_engine.h"
#include "shell/settings_store.h"

#include <QHash>

namespace
{

const QString kExtensionCount = QStringLiteral("ListCountExtension");
const QString kExtension = QStringLiteral("ListExtension");
const QString kDirCount = QStringLiteral("ListCountDir");
const QString kDir = QStringLiteral("ListDir");
const QString kDirExtension = QStringLiteral("ListDirExtension");

QString numberedKey(const QString& key, qint32 number)
{
    return key + QString::number(number);
}

} // namespace

void SettingsStore::saveExtensions(const CopyEngine& engine)
{
    const qint32 n = engine.extensionCount();
    QList<QPair<QString, QString>> entries{{kExtensionCount, QString::number(n)}};
    for (qint32 i = 1; i <= n; ++i)
        entries.append({numberedKey(kExtension, i), engine.extension(i)});
    write(entries);
}

void SettingsStore::loadExtensions(CopyEngine& engine) const
{
    engine.clearExtensions();
    const qint32 n = int32(kExtensionCount, 0);
    for (const auto& [number, text] : numbered(kExtension, n)) {
        if (!text.isEmpty())
            engine.addExtension(text);
    }
}

void SettingsStore::saveDestinations(const CopyEngine& engine)
{
    const qint32 n = engine.destinationCount();
    QList<QPair<QString, QString>> entries{{kDirCount, QString::number(n)}};
    for (qint32 i = 1; i <= n; ++i) {
        entries.append({numberedKey(kDir, i), engine.destinationFolder(i)});
        entries.append({numberedKey(kDirExtension, i), engine.destinationExtension(i)});
    }
    write(entries);
}

void SettingsStore::loadDestinations(CopyEngine& engine) const
{
    engine.clearDestinations();
    const qint32 n = int32(kDirCount, 0);
    QHash<qint32, QString> extensions;
    for (const auto& [number, text] : numbered(kDirExtension, n))
        extensions.insert(number, text);
    for (const auto& [number, folder] : numbered(kDir, n)) {
        const QString extension = extensions.value(number);
        if (!folder.isEmpty() && !extension.isEmpty())
            engine.addDestination(folder, extension);
    }
}
