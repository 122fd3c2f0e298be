#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

class CopyEngine;

// The per-user settings store (see shell/settings.h for where it lives and
// how it reads), with the two lists of the copy engine kept in it.
class SettingsStore
{
public:
    // The stored text of key, or def when the key is absent.
    QString text(const QString& key, const QString& def) const;
    // Typed reads: a stored text that does not read as such a number gives def.
    qint16 int16(const QString& key, qint16 def) const;
    qint32 int32(const QString& key, qint32 def) const;
    float floatingPoint(const QString& key, float def) const;
    // The numbered keys prefix1 .. prefix<count> that are present, in
    // numeric order.
    std::vector<std::pair<qint32, QString>> numbered(const QString& prefix, qint32 count) const;

    // Stores text under key.
    void write(const QString& key, const QString& text);
    // Stores several keys with one write of the file, in the order given.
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
