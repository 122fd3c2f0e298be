#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

// The per-user settings store: the file RZ.ini in the user's configuration
// folder ($XDG_CONFIG_HOME, by default ~/.config), section [RZQOLM]. Every
// write reaches the disk at once. The location is worked out on every call,
// so a changed environment (a test's temporary folder) takes effect at once.
// The keys of the schema and the section read in any letter case, and are
// written as the schema spells them (shell/qt/settings_format.h).

// The user's configuration folder and the store's file in it.
QString userConfigFolder();
QString settingsFilePath();

// Reads and writes by the key's name, as the settings schema spells it
// (shell/settings_schema.h); SettingsStore reads each key as the schema
// says.

// The stored text of key, or nullopt when the key is absent.
std::optional<QString> storedSetting(const QString& key);
// The stored text of key, or def when the key is absent.
QString readSetting(const QString& key, const QString& def);
// Stores text under key.
void writeSetting(const QString& key, const QString& text);
// Stores several keys with one write of the file, in the order given.
void writeSettings(const QList<QPair<QString, QString>>& entries);

// Typed reads: a stored text that does not read as such a number (not a
// number, out of range) gives def.
qint16 readSettingInt16(const QString& key, qint16 def);
qint32 readSettingInt32(const QString& key, qint32 def);
float readSettingFloat(const QString& key, float def);
// The stored number of key, or nullopt when the key is absent or its text
// is no such number.
std::optional<float> storedFloat(const QString& key);
// Decimal text of a single-precision number as the store keeps it ("12000").
QString floatToText(float value);

// The numbered keys prefix1 .. prefix<count> that are present, with their
// texts, in numeric order. Costs time in proportion to the keys stored, not
// to count, so a damaged count cannot stall the start.
std::vector<std::pair<qint32, QString>> readNumberedSettings(const QString& prefix, qint32 count);
