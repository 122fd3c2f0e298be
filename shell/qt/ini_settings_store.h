#pragma once

#include "shell/settings_schema.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

class CopyEngine;

// New texts for several keys, stored with one write of the file in the
// order given; each value as the schema writes its key.
class SettingWrites
{
public:
    SettingWrites& text(Setting key, const QString& text);
    SettingWrites& integer(Setting key, qint32 value);
    SettingWrites& twips(Setting key, float twips);
    SettingWrites& entry(Setting family, qint32 number, const QString& text);

    const QList<QPair<QString, QString>>& lines() const { return m_lines; }

private:
    QList<QPair<QString, QString>> m_lines;
};

// The per-user settings store (see shell/settings.h for where it lives and
// how it reads), with the two lists of the copy engine kept in it.
class IniSettingsStore
{
public:
    // Each key read as the schema reads it (shell/settings_schema.h).
    QString text(Setting key) const;
    qint32 integer(Setting key) const;
    float twips(Setting key) const;
    // The entries of a family present from 1 to the number its count key
    // holds, in numeric order. Costs time in proportion to the keys stored,
    // not to the count, so a damaged count cannot stall the start.
    std::vector<std::pair<qint32, QString>> entries(Setting family) const;

    void write(Setting key, const QString& text);
    void write(Setting key, qint32 value);
    void write(const SettingWrites& writes);

    // By a key's name, for names outside the schema: the typed reads give
    // def for a stored text that does not read as such a number.
    QString text(const QString& key, const QString& def) const;
    qint16 int16(const QString& key, qint16 def) const;
    qint32 int32(const QString& key, qint32 def) const;
    float floatingPoint(const QString& key, float def) const;
    std::vector<std::pair<qint32, QString>> numbered(const QString& prefix, qint32 count) const;
    void write(const QString& key, const QString& text);
    void write(const QList<QPair<QString, QString>>& entries);

    // The engine's lists as stored: a count and one numbered key per entry
    // (two for a destination: folder and extension). Loading empties the
    // engine's list and appends the entries present in numeric order,
    // skipping empty ones, so engine positions follow the stored order.
    void loadExtensions(CopyEngine& engine) const;
    void saveExtensions(const CopyEngine& engine);
    void loadDestinations(CopyEngine& engine) const;
    void saveDestinations(const CopyEngine& engine);
};
