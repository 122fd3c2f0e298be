// The engine's two lists between the settings store and the engine. Folders
// and extensions keep the bytes of names that are not UTF-8.
#include "engine/copy_engine.h"
#include "platform/linux/path_codec.h"
#include "shell/qt/ini_settings_store.h"

#include <QHash>

void IniSettingsStore::saveExtensions(const CopyEngine& engine)
{
    const qint32 n = engine.extensionCount();
    SettingWrites writes;
    writes.integer(Setting::ExtensionCount, n);
    for (qint32 i = 1; i <= n; ++i)
        writes.entry(Setting::Extension, i, platform::textFromNameBytes(engine.extension(i)));
    write(writes);
}

void IniSettingsStore::loadExtensions(CopyEngine& engine) const
{
    engine.clearExtensions();
    for (const auto& [number, text] : entries(Setting::Extension)) {
        if (!text.isEmpty())
            engine.addExtension(platform::nameBytesFromText(text));
    }
}

void IniSettingsStore::saveDestinations(const CopyEngine& engine)
{
    const qint32 n = engine.destinationCount();
    SettingWrites writes;
    writes.integer(Setting::DestinationCount, n);
    for (qint32 i = 1; i <= n; ++i) {
        writes.entry(Setting::DestinationFolder, i,
                     platform::textFromPath(engine.destinationFolder(i)));
        writes.entry(Setting::DestinationExtension, i,
                     platform::textFromNameBytes(engine.destinationExtension(i)));
    }
    write(writes);
}

void IniSettingsStore::loadDestinations(CopyEngine& engine) const
{
    engine.clearDestinations();
    QHash<qint32, QString> extensions;
    for (const auto& [number, text] : entries(Setting::DestinationExtension))
        extensions.insert(number, text);
    for (const auto& [number, folder] : entries(Setting::DestinationFolder)) {
        const QString extension = extensions.value(number);
        if (!folder.isEmpty() && !extension.isEmpty())
            engine.addDestination(platform::pathFromText(folder),
                                  platform::nameBytesFromText(extension));
    }
}
