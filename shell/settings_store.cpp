/*
 * Hands each read and write of the store to a free function and returns its answer as it is; the
 * methods add no checks and keep no state of their own.
 */
#include "shell/settings_store.h"

#include "shell/settings.h"

QString SettingsStore::text(const QString& key, const QString& def) const
{
    return readSetting(key, def);
}

qint16 SettingsStore::int16(const QString& key, qint16 def) const
{
    return readSettingInt16(key, def);
}

qint32 SettingsStore::int32(const QString& key, qint32 def) const
{
    return readSettingInt32(key, def);
}

float SettingsStore::floatingPoint(const QString& key, float def) const
{
    return readSettingFloat(key, def);
}

std::vector<std::pair<qint32, QString>> SettingsStore::numbered(const QString& prefix,
                                                                qint32 count) const
{
    return readNumberedSettings(prefix, count);
}

void SettingsStore::write(const QString& key, const QString& text)
{
    writeSetting(key, text);
}

// The whole list goes over in one call, not one for each entry.
void SettingsStore::write(const QList<QPair<QString, QString>>& entries)
{
    writeSettings(entries);
}
