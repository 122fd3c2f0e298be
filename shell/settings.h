#pragma once

#include <QString>
#include <QtGlobal>

// The per-user settings store: the file RZ.ini in the user's configuration
// folder, section [RZQOLM]. Every write reaches the disk at once.

// The stored text of key, or def when the key is absent.
QString GetSetting(const QString& key, const QString& def);
// Stores text under key.
void SaveSetting(const QString& key, const QString& text);

// Typed reads: a stored text that does not read as such a number gives def.
qint16 GetSettingInt16(const QString& key, qint16 def);
qint32 GetSettingInt32(const QString& key, qint32 def);
float GetSettingSingle(const QString& key, float def);
// Decimal text of a single-precision number as the store keeps it ("12000").
QString SingleToText(float value);
