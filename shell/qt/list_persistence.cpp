// The engine's two lists between the settings store and the engine.
#include "engine/copy_engine.h"
#include "shell/qt/settings_store.h"

#include <QHash>

void SettingsStore::saveExtensions(const CopyEngine& engine)
{
    const qint32 n = engine.extensionCount();
    SettingWrites writes;
    writes.integer(Setting::ExtensionCount, n);
    for (qint32 i = 1; i <= n; ++i)
        writes.entry(Setting::Extension, i, engine.extension(i));
    write(writes);
}

void SettingsStore::loadExtensions(CopyEngine& engine) const
{
    engine.clearExtensions();
    for (const auto& [number, text] : entries(Setting::Extension)) {
        if (!text.isEmpty())
            engine.addExtension(text);
    }
}

void SettingsStore::saveDestinations(const CopyEngine& engine)
{
    const qint32 n = engine.destinationCount();
    SettingWrites writes;
    writes.integer(Setting::DestinationCount, n);
    for (qint32 i = 1; i <= n; ++i) {
        writes.entry(Setting::DestinationFolder, i, engine.destinationFolder(i));
        writes.entry(Setting::DestinationExtension, i, engine.destinationExtension(i));
    }
    write(writes);
}

void SettingsStore::loadDestinations(CopyEngine& engine) const
{
    engine.clearDestinations();
    QHash<qint32, QString> extensions;
    for (const auto& [number, text] : entries(Setting::DestinationExtension))
        extensions.insert(number, text);
    for (const auto& [number, folder] : entries(Setting::DestinationFolder)) {
        const QString extension = extensions.value(number);
        if (!folder.isEmpty() && !extension.isEmpty())
            engine.addDestination(folder, extension);
    }
}
