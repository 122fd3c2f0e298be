// The settings store on the functions of shell/qt/settings.h, each key read
// and written as the schema says.
#include "shell/qt/ini_settings_store.h"

#include "shell/qt/path_codec.h"
#include "shell/qt/settings.h"

#include <optional>

namespace
{

// The name is passed with its length because it is a view, which need not end in a zero byte.
QString nameOf(const SettingEntry& entry)
{
    return QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size()));
}

// Looks up the schema entry and checks that the accessor fits the key's type. The check is an
// assertion, so it stops a wrong pairing only in builds that keep assertions; elsewhere type would
// go unused, hence the Q_UNUSED.
const SettingEntry& entryOf(Setting key, SettingType type)
{
    const SettingEntry& entry = settingEntry(key);
    Q_ASSERT(entry.type == type);
    Q_UNUSED(type);
    return entry;
}

// A change as the line of the file that stores it: the key as the schema
// spells it, the value as the schema writes it.
QPair<QString, QString> lineOf(const SettingChanges::Change& change)
{
    const SettingEntry& entry = settingEntry(change.key);
    // Which field of the change holds the value depends on the entry's type: text, integer or
    // twips, and for a family the number together with the text.
    switch (entry.type) {
    case SettingType::Text:
        return {nameOf(entry), platform::textFromNameBytes(change.text)};
    case SettingType::Integer:
        return {nameOf(entry), QString::number(integerAsWritten(entry, change.integer))};
    case SettingType::Twips:
        // Narrowed to single precision before it becomes text, matching what twips() reads back.
        return {nameOf(entry), floatToText(float(change.twips))};
    case SettingType::Family:
        break;
    }
    // Only a family gets here: its key is built from the entry and the change's number, and its
    // text is stored as any other name's bytes are.
    return {QString::fromStdString(numberedName(entry, change.number)),
            platform::textFromNameBytes(change.text)};
}

} // namespace

// A key that is not stored reads as empty text, so callers cannot tell it from a stored empty one.
std::string IniSettingsStore::text(Setting key) const
{
    return platform::nameBytesFromText(
        readSetting(nameOf(entryOf(key, SettingType::Text)), QString()));
}

std::int32_t IniSettingsStore::integer(Setting key) const
{
    const SettingEntry& entry = entryOf(key, SettingType::Integer);
    // An optional keeps a missing key apart from a stored text, and integerAsRead settles the
    // result in both cases.
    const std::optional<QString> stored = storedSetting(nameOf(entry));
    if (!stored)
        return std::int32_t(integerAsRead(entry, std::nullopt));
    return std::int32_t(integerAsRead(entry, stored->toStdString()));
}

double IniSettingsStore::twips(Setting key) const
{
    const SettingEntry& entry = entryOf(key, SettingType::Twips);
    const std::optional<float> stored = storedFloat(nameOf(entry));
    // Whatever the schema returns, a value for a missing key included, is rounded to single
    // precision: 0.1 comes back as about 0.1000000015.
    return float(twipsAsRead(entry, stored ? std::optional<double>(*stored) : std::nullopt));
}

std::vector<std::pair<std::int32_t, std::string>> IniSettingsStore::entries(Setting family) const
{
    const SettingEntry& entry = entryOf(family, SettingType::Family);
    std::vector<std::pair<std::int32_t, std::string>> found;
    // entry.count is itself a key of the schema. It is read through integer(), so the schema's
    // reading rules apply to the count before it limits the search, and entryOf asserts that it is
    // an Integer key.
    for (const auto& [number, text] : readNumberedSettings(nameOf(entry), integer(entry.count)))
        found.emplace_back(number, platform::nameBytesFromText(text));
    return found;
}

void IniSettingsStore::write(const SettingChanges& changes)
{
    QList<QPair<QString, QString>> lines;
    // All lines are gathered first so that writeSettings is called once for the whole set, not
    // once for each key.
    for (const SettingChanges::Change& change : changes.changes())
        lines.append(lineOf(change));
    writeSettings(lines);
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
