#pragma once

// The copy run fixture of both editions (core/copy_run_fixture.h) as the
// Linux tests speak it: paths and names as QStrings, data as QByteArrays
// and the clock as a QDateTime, for the tests of what only Linux does
// (permissions, leases, FUSE and tmpfs mounts, names that are not UTF-8).

#include "core/copy_run_fixture.h"
#include "support/engine_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class CopyRunTest : public core_test::CopyRunTest
{
protected:
    void SetUp() override
    {
        clock = [this] { return localTimeOf(now); };
    }

    // The test folder, as QTemporaryDir named it.
    struct Root {
        const core_test::TestFolder& folder;
        QString path() const { return ::text(folder.path()); }
    };

    QString path(const QString& relative) const
    {
        return root.path() + QLatin1Char('/') + relative;
    }
    QString path(const char* relative) const { return path(QString::fromUtf8(relative)); }
    QString logPath() const { return path("log/LogError.ini"); }
    static QString text(const std::filesystem::path& path) { return ::text(path); }
    static QString text(const std::string& bytes) { return ::text(bytes); }

    static void write(const QString& file, const QByteArray& data)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        ASSERT_EQ(out.write(data), data.size());
    }
    void writeIn(const char* folderName, const QString& name, const QByteArray& data) const
    {
        write(path(folderName) + QLatin1Char('/') + name, data);
    }
    static QByteArray read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    QByteArray readIn(const char* folderName, const QString& name) const
    {
        return read(path(folderName) + QLatin1Char('/') + name);
    }
    bool existsIn(const char* folderName, const QString& name) const
    {
        return QFileInfo(path(folderName) + QLatin1Char('/') + name).exists() ||
               QFileInfo(path(folderName) + QLatin1Char('/') + name).isSymLink();
    }
    // The names in a folder, hidden ones included, sorted.
    QStringList namesIn(const QString& folderPath) const
    {
        return QDir(folderPath)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
    QStringList namesIn(const char* folderName) const { return namesIn(path(folderName)); }
    // No file lost: the source is either still in the source folder with
    // its data, or has that data in every folder the run reports as reached.
    void expectNotLost(const QString& name, const QByteArray& data,
                       const QStringList& reached) const
    {
        std::vector<std::filesystem::path> folders;
        for (const QString& folderPath : reached)
            folders.push_back(enginePath(folderPath));
        core_test::CopyRunTest::expectNotLost(enginePath(name).native(), data.toStdString(),
                                              folders);
    }
    // Temporary files a copy left behind in a folder.
    QStringList leftovers(const QString& folderPath) const
    {
        QStringList found;
        for (const std::string& name : core_test::CopyRunTest::leftovers(enginePath(folderPath)))
            found << ::text(name);
        return found;
    }
    QString logText() const { return QString::fromUtf8(read(logPath())); }

    Root root{folder};
    QDateTime now{QDate(2024, 12, 17), QTime(9, 5)};
};
