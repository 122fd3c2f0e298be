/*
 * Moves the engine's two lists to and from the settings store. Saving collects the count and the
 * entries, numbered from 1, in one SettingChanges and hands it over in a single write. Keys
 * numbered above the new count are not cleared here, so a reader has to stop at the count. Loading
 * clears the engine's list before adding what the store returns.
 */
#include "shell/list_persistence.h"

#include "engine/copy_engine.h"
#include "shell/settings_store.h"

#include <map>

void saveExtensions(SettingsStore& settings, const CopyEngine& engine)
{
    const std::int32_t n = engine.extensionCount();
    SettingChanges changes;
    changes.integer(Setting::ExtensionCount, n);
    for (std::int32_t i = 1; i <= n; ++i)
        changes.entry(Setting::Extension, i, engine.extension(i));
    settings.write(changes);
}

void loadExtensions(const SettingsStore& settings, CopyEngine& engine)
{
    engine.clearExtensions();
    for (const auto& [number, text] : settings.entries(Setting::Extension)) {
        if (!text.empty())
            engine.addExtension(text);
    }
}

void saveDestinations(SettingsStore& settings, const CopyEngine& engine)
{
    const std::int32_t n = engine.destinationCount();
    SettingChanges changes;
    changes.integer(Setting::DestinationCount, n);
    for (std::int32_t i = 1; i <= n; ++i) {
        changes.entry(Setting::DestinationFolder, i, storedText(engine.destinationFolder(i)));
        changes.entry(Setting::DestinationExtension, i, engine.destinationExtension(i));
    }
    settings.write(changes);
}

void loadDestinations(const SettingsStore& settings, CopyEngine& engine)
{
    engine.clearDestinations();
    std::map<std::int32_t, std::string> extensions;
    for (const auto& [number, text] : settings.entries(Setting::DestinationExtension))
        extensions.emplace(number, text);
    // Folder and extension are paired by number, not by position: with folders 1 and 3 but
    // extensions 1 and 2, only destination 1 is added.
    for (const auto& [number, folder] : settings.entries(Setting::DestinationFolder)) {
        const auto extension = extensions.find(number);
        if (!folder.empty() && extension != extensions.end() && !extension->second.empty())
            engine.addDestination(storedPath(folder), extension->second);
    }
}
