// The settings store on the functions of shell/settings.h, each key read
// and written as the schema says.
#include "shell/qt/ini_settings_store.h"

#include "shell/qt/settings.h"

#include <optional>

namespace
{

QString nameOf(const SettingEntry& entry)
{
    return QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size()));
}

const SettingEntry& entryOf(Setting key, SettingType type)
{
    const SettingEntry& entry = settingEntry(key);
    Q_ASSERT(entry.type == type);
    Q_UNUSED(type);
    return entry;
}

} // namespace

SettingWrites& SettingWrites::text(Setting key, const QString& text)
{
    m_lines.append({nameOf(entryOf(key, SettingType::Text)), text});
    return *this;
}

SettingWrites& SettingWrites::integer(Setting key, qint32 value)
{
    const SettingEntry& entry = entryOf(key, SettingType::Integer);
    m_lines.append({nameOf(entry), QString::number(integerAsWritten(entry, value))});
    return *this;
}

SettingWrites& SettingWrites::twips(Setting key, float twips)
{
    m_lines.append({nameOf(entryOf(key, SettingType::Twips)), floatToText(twips)});
    return *this;
}

SettingWrites& SettingWrites::entry(Setting family, qint32 number, const QString& text)
{
    const std::string name = numberedName(entryOf(family, SettingType::Family), number);
    m_lines.append({QString::fromStdString(name), text});
    return *this;
}

QString IniSettingsStore::text(Setting key) const
{
    return readSetting(nameOf(entryOf(key, SettingType::Text)), QString());
}

qint32 IniSettingsStore::integer(Setting key) const
{
    const SettingEntry& entry = entryOf(key, SettingType::Integer);
    const std::optional<QString> stored = storedSetting(nameOf(entry));
    if (!stored)
        return qint32(integerAsRead(entry, std::nullopt));
    return qint32(integerAsRead(entry, stored->toStdString()));
}

float IniSettingsStore::twips(Setting key) const
{
    const SettingEntry& entry = entryOf(key, SettingType::Twips);
    const std::optional<float> stored = storedFloat(nameOf(entry));
    return float(twipsAsRead(entry, stored ? std::optional<double>(*stored) : std::nullopt));
}

std::vector<std::pair<qint32, QString>> IniSettingsStore::entries(Setting family) const
{
    const SettingEntry& entry = entryOf(family, SettingType::Family);
    return readNumberedSettings(nameOf(entry), integer(entry.count));
}

void IniSettingsStore::write(Setting key, const QString& text)
{
    write(SettingWrites().text(key, text));
}

void IniSettingsStore::write(Setting key, qint32 value)
{
    write(SettingWrites().integer(key, value));
}

void IniSettingsStore::write(const SettingWrites& writes)
{
    writeSettings(writes.lines());
}

QString IniSettingsStore::text(const QString& key, const QString& def) const
{
    return readSetting(key, def);
}

qint16 IniSettingsStore::int16(const QString& key, qint16 def) const
{
    return readSettingInt16(key, def);
}

qint32 IniSettingsStore::int32(const QString& key, qint32 def) const
{
    return readSettingInt32(key, def);
}

float IniSettingsStore::floatingPoint(const QString& key, float def) const
{
    return readSettingFloat(key, def);
}

std::vector<std::pair<qint32, QString>> IniSettingsStore::numbered(const QString& prefix,
                                                                   qint32 count) const
{
    return readNumberedSettings(prefix, count);
}

void IniSettingsStore::write(const QString& key, const QString& text)
{
    writeSetting(key, text);
}

void IniSettingsStore::write(const QList<QPair<QString, QString>>& entries)
{
    writeSettings(entries);
}
