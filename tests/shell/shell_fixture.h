#pragma once

// A settings store of the test's own: XDG_CONFIG_HOME points into a
// temporary folder for the test's lifetime, and RZ.ini can be written by
// hand to start from any stored state.

#include "shell/settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace shell_test
{

class ScopedEnv
{
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

class StoreTest : public ::testing::Test
{
protected:
    // The folder under the test's root, made when missing.
    QString Folder(const QString& name) const
    {
        const QString path = m_root.path() + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }

    // Replaces RZ.ini with the given lines of section [RZQOLM].
    void WriteStore(const QByteArray& lines) const
    {
        QDir().mkpath(userConfigFolder());
        QFile file(settingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[RZQOLM]\n" + lines);
    }

    // What a second reader of the same file sees; "<absent>" for no key.
    static QString OnDisk(const QString& key)
    {
        const QSettings reader(settingsFilePath(), QSettings::IniFormat);
        return reader.value(QStringLiteral("RZQOLM/") + key, QStringLiteral("<absent>")).toString();
    }

    QTemporaryDir m_root;
    ScopedEnv m_config{"XDG_CONFIG_HOME",
                       (m_root.path() + QStringLiteral("/config")).toLocal8Bit()};
};

} // namespace shell_test
