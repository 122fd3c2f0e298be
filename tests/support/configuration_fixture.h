#pragma once

// A settings store of the test's own: XDG_CONFIG_HOME points into a
// temporary folder for the test's lifetime, and RZ.ini can be written by
// hand to start from any stored state.

#include "support/environment_guard.h"

#include "shell/qt/settings.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test_support
{

// What a stored key reads when it is absent.
inline const QString kAbsent = QStringLiteral("<absent>");

class ConfigurationTest : public ::testing::Test
{
protected:
    // A folder under the test's temporary root, made when missing.
    QString Folder(const QString& name) const
    {
        const QString path = m_root.path() + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }
    // A path under the test's temporary root, not made.
    QString RootPath(const QString& name) const { return m_root.filePath(name); }

    // Replaces RZ.ini with the given "key=value" lines of section [RZQOLM].
    // A key given twice keeps its last value, at its first place.
    void WriteStore(const QByteArray& lines) const
    {
        QList<QByteArray> keys;
        QHash<QByteArray, QByteArray> values;
        for (const QByteArray& line : lines.split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals < 0)
                continue;
            const QByteArray key = line.left(equals);
            if (!values.contains(key))
                keys.append(key);
            values.insert(key, line.mid(equals + 1));
        }
        QByteArray text = "[RZQOLM]\n";
        for (const QByteArray& key : keys)
            text += key + '=' + values.value(key) + '\n';
        QDir().mkpath(userConfigFolder());
        QFile file(settingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // A complete configuration: the source folder "src", the extension dxf
    // and one destination "out" for it; backup off. The lines of more are
    // added, replacing keys of the same name.
    void StoreComplete(const QByteArray& more = {}) const
    {
        WriteStore("from=" + Folder(QStringLiteral("src")).toUtf8() +
                   "\nListCountExtension=1\nListExtension1=dxf\nListCountDir=1\nListDir1=" +
                   Folder(QStringLiteral("out")).toUtf8() + "\nListDirExtension1=dxf\n" + more);
    }

    // What a second reader of the same file sees; kAbsent for no key.
    static QString OnDisk(const QString& key)
    {
        const QSettings reader(settingsFilePath(), QSettings::IniFormat);
        return reader.value(QStringLiteral("RZQOLM/") + key, kAbsent).toString();
    }

    // Points the store at a folder of its own until the guard goes, for
    // table cases that each start from an empty store.
    EnvironmentGuard StoreOfItsOwn(const QString& name) const
    {
        return EnvironmentGuard("XDG_CONFIG_HOME", Folder(name).toLocal8Bit());
    }

private:
    QTemporaryDir m_root;
    EnvironmentGuard m_config{"XDG_CONFIG_HOME",
                              (m_root.path() + QStringLiteral("/config")).toLocal8Bit()};
};

} // namespace test_support
