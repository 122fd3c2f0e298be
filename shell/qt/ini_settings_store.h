#pragma once

#include "shell/settings_store.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The per-user settings store of the portable core on the INI file of
// shell/qt/settings.h (where it lives and how it reads). Texts travel as
// the names' bytes: the file's text decodes a name that is not UTF-8 to
// characters of its own (shell/qt/path_codec.h), and back.
class IniSettingsStore final : public SettingsStore
{
public:
    // Each key read as the schema reads it (shell/settings_schema.h).
    std::string text(Setting key) const override;
    std::int32_t integer(Setting key) const override;
    // Stored as the single-precision number the file has always held.
    double twips(Setting key) const override;
    // The entries of a family present from 1 to the number its count key
    // holds, in numeric order. Costs time in proportion to the keys stored,
    // not to the count, so a damaged count cannot stall the start.
    std::vector<std::pair<std::int32_t, std::string>> entries(Setting family) const override;

    using SettingsStore::write;
    // One write of the file, the keys in the order given.
    void write(const SettingChanges& changes) override;

    // By a key's name, for names outside the schema: the typed reads give
    // def for a stored text that does not read as such a number.
    QString text(const QString& key, const QString& def) const;
    qint16 int16(const QString& key, qint16 def) const;
    qint32 int32(const QString& key, qint32 def) const;
    float floatingPoint(const QString& key, float def) const;
    std::vector<std::pair<qint32, QString>> numbered(const QString& prefix, qint32 count) const;
    void write(const QString& key, const QString& text);
    void write(const QList<QPair<QString, QString>>& entries);
};
