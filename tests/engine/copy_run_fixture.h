#pragma once

#include "engine/copy_engine.h"
#include "platform/linux/linux_copy_system.h"
#include "support/engine_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A real folder tree for copy runs: src, out, bak below a temporary root,
// an engine bound to src, its log in root/log, and a clock tests can set.
class CopyRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char* name : {"src", "out", "bak", "log"})
            ASSERT_TRUE(QDir(root.path()).mkdir(QString::fromUtf8(name)));
        engine.setSourceFolder(enginePath(path("src")));
        engine.setErrorLogPath(enginePath(logPath()));
        engine.setClock([this] { return localTimeOf(now); });
    }

    QString path(const QString& relative) const
    {
        return root.path() + QLatin1Char('/') + relative;
    }
    QString path(const char* relative) const { return path(QString::fromUtf8(relative)); }
    QString logPath() const { return path("log/LogError.ini"); }

    static void write(const QString& file, const QByteArray& data)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        ASSERT_EQ(out.write(data), data.size());
    }
    void writeIn(const char* folder, const QString& name, const QByteArray& data) const
    {
        write(path(folder) + QLatin1Char('/') + name, data);
    }
    static QByteArray read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    QByteArray readIn(const char* folder, const QString& name) const
    {
        return read(path(folder) + QLatin1Char('/') + name);
    }
    bool existsIn(const char* folder, const QString& name) const
    {
        return QFileInfo(path(folder) + QLatin1Char('/') + name).exists() ||
               QFileInfo(path(folder) + QLatin1Char('/') + name).isSymLink();
    }
    // The names in a folder, hidden ones included, sorted.
    QStringList namesIn(const QString& folder) const
    {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    QStringList namesIn(const char* folder) const { return namesIn(path(folder)); }
    // No file lost: the source is either still in the source folder with
    // its data, or has that data in every folder the run reports as reached.
    void expectNotLost(const QString& name, const QByteArray& data,
                       const QStringList& reached) const
    {
        if (existsIn("src", name)) {
            EXPECT_EQ(readIn("src", name), data) << "source changed: " << name.toStdString();
            return;
        }
        for (const QString& folder : reached)
            EXPECT_EQ(read(folder + QLatin1Char('/') + name), data)
                << "lost: " << name.toStdString() << " in " << folder.toStdString();
    }
    // Temporary files a copy left behind in a folder.
    QStringList leftovers(const QString& folder) const
    {
        return namesIn(folder).filter(QRegularExpression(QStringLiteral("^\\.pelorix-")));
    }
    QString logText() const { return QString::fromUtf8(read(logPath())); }

    QTemporaryDir root;
    LinuxCopySystem system;
    CopyEngine engine{system};
    QDateTime now{QDate(2024, 12, 17), QTime(9, 5)};
};
