/*
 * Runs the log writer against real files in a temporary folder and compares the whole file text
 * after a write. The fixture holds the folder, the log path and one writer: put() writes through
 * that writer, text() reads the result back, and setText() replaces the file behind the writer's
 * back, as another program would. Two tests point the log path elsewhere before they use these
 * helpers. The last test needs no file and checks the escaping of logged names alone.
 */
#include "platform/linux/ini_log_writer.h"
#include "platform/linux/system_error.h"
#include "shell/qt/path_codec.h"
#include "shell/qt/qt_texts.h"

#include "support/system_commands.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace log_ini_writer_test
{

class IniWriterTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // A file that cannot be opened reads as "<missing>", so a failed comparison tells it from an
    // empty file.
    std::string text() const
    {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString()
                                              : std::string("<missing>");
    }
    void setText(const QByteArray& data) const
    {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
    }
    bool put(const char* section, const QString& key, const char* value = "v") const
    {
        return writer.write(platform::pathFromText(log), section, platform::nameBytesFromText(key),
                            value);
    }
    bool put(const char* section, const char* key, const char* value = "v") const
    {
        return put(section, QString::fromUtf8(key), value);
    }

    QTemporaryDir dir;
    // Initialised from dir, so it has to be declared after it. Nothing in the fixture makes
    // state/RZ: the first write must.
    QString log = dir.filePath(QStringLiteral("state/RZ/LogError.ini"));
    // Mutable so that the const put() can use it. One writer serves a whole test, so whatever it
    // keeps from one write meets the next.
    mutable platform::IniLogWriter writer;
};

TEST_F(IniWriterTest, CreatesFileAndFolder)
{
    EXPECT_TRUE(put("S", "k"));
    EXPECT_EQ(text(), "[S]\nk=v\n");
}

TEST_F(IniWriterTest, ControlCharactersCannotBreakTheLines)
{
    EXPECT_TRUE(put("S", QStringLiteral("/out/a\nb\r=c\\d.dxf"), "x\ny"));
    // In the key the line feed, the carriage return and "=" become \x0A, \x0D and \x3D and the
    // backslash is doubled; the value's line feed is escaped too, so the entry stays one line.
    EXPECT_EQ(text(), "[S]\n/out/a\\x0Ab\\x0D\\x3Dc\\\\d.dxf=x\\x0Ay\n");
    // The escaped key is found again.
    EXPECT_TRUE(put("S", QStringLiteral("/out/a\nb\r=c\\d.dxf"), "z"));
    EXPECT_EQ(text(), "[S]\n/out/a\\x0Ab\\x0D\\x3Dc\\\\d.dxf=z\n");
    // A key starting with "[" would otherwise look like a section header.
    EXPECT_EQ(platform::escapeIniKey(QStringLiteral("[x")), QStringLiteral("\\x5Bx"));
    EXPECT_EQ(platform::escapeIniKey(QStringLiteral("/plain/ž.dxf")),
              QStringLiteral("/plain/ž.dxf"));
}

TEST_F(IniWriterTest, ChangesMadeByOthersBetweenWritesAreSeen)
{
    // Also makes the folder: setText() opens the file with QFile, which creates no folders.
    EXPECT_TRUE(put("S", "a"));
    // Blank lines after a section's last line stay after the new key.
    setText("[Other]\nx=1\n[S]\n\nz=0\n\n[T]\nq=9");
    EXPECT_TRUE(put("S", "a"));
    // The new key goes after z=0, the last filled line of [S], and before the blank line. The
    // text's end is untouched, so q=9 still has no line break.
    EXPECT_EQ(text(), "[Other]\nx=1\n[S]\n\nz=0\na=v\n\n[T]\nq=9");
    // A file without a line break at its end gets one before a new line.
    EXPECT_TRUE(put("New", "k"));
    EXPECT_EQ(text(), "[Other]\nx=1\n[S]\n\nz=0\na=v\n\n[T]\nq=9\n[New]\nk=v\n");
    setText("[S]\nz=0");
    EXPECT_TRUE(put("S", "b"));
    // Here the unterminated line is in the key's own section: z=0 is ended first, or the result
    // would be "z=0b=v".
    EXPECT_EQ(text(), "[S]\nz=0\nb=v\n");
}

TEST_F(IniWriterTest, FailedWriteAnswersFalseAndTellsWhy)
{
    log = dir.filePath(QStringLiteral("file"));
    setText("a file");
    // Nobody reads this pipe, so an ordinary blocking open for writing would hang the test instead
    // of failing.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    // The link leads to a writable regular file, so only the link itself can be the reason for the
    // refusal.
    ASSERT_TRUE(QFile::link(log, dir.filePath(QStringLiteral("link"))));
    const struct {
        const char* name;
        QString path;
        int error;
    } cases[] = {
        {"a folder", dir.path(), EISDIR},
        {"below a file", log + QStringLiteral("/LogError.ini"), ENOTDIR},
        {"a symbolic link", dir.filePath(QStringLiteral("link")), platform::kErrSymbolicLink},
        {"a named pipe", dir.filePath(QStringLiteral("fifo")), platform::kErrNotRegularFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(writer.write(platform::pathFromText(c.path), "S", "k", "v"));
        EXPECT_EQ(writer.error(), c.error);
    }
    // log still names the regular file, and the same writer goes on after four failures.
    EXPECT_TRUE(put("S", "k"));
    EXPECT_EQ(writer.error(), 0) << "a write that succeeds forgets the failure before it";
}

TEST_F(IniWriterTest, FullFileSystemAnswersNoSpace)
{
    if (!test_support::runningAsRoot())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const QString full = dir.filePath(QStringLiteral("full"));
    const test_support::ScratchMount mount(full, QStringLiteral("size=64k"));
    ASSERT_TRUE(mount.mounted());
    // dd ends with "no space" once the file system is full.
    test_support::runCommand(QStringLiteral("dd"),
                             {QStringLiteral("if=/dev/zero"),
                              QStringLiteral("of=") + full + QStringLiteral("/fill"),
                              QStringLiteral("bs=4k")});
    log = full + QStringLiteral("/LogError.ini");
    EXPECT_FALSE(put("S", "k"));
    EXPECT_EQ(writer.error(), ENOSPC);
    // Freeing the space lets the same writer try again; the exact text below shows that no part of
    // the failed entry stayed.
    ASSERT_TRUE(QFile::remove(full + QStringLiteral("/fill")));
    EXPECT_TRUE(put("S", "k"));
    EXPECT_EQ(text(), "[S]\nk=v\n") << "the failed write left nothing half-written";
}

TEST(EscapeLoggedName, KeepsEachNameOnOneLineAsTheLogWritesIt)
{
    // Control characters, the backslash and a byte that is not valid UTF-8 are escaped, the last
    // by its value: E9 gives \xE9. Valid letters outside ASCII are kept.
    const struct {
        QString name;
        QString escaped;
    } cases[] = {
        {QStringLiteral("/out/a\nb\\c.dxf"), QStringLiteral("/out/a\\x0Ab\\\\c.dxf")},
        {platform::decodePath("caf\xE9.dxf"), QStringLiteral("caf\\xE9.dxf")},
        {QStringLiteral("\ttab\rreturn\x7f"), QStringLiteral("\\x09tab\\x0Dreturn\\x7F")},
        // Only keys and values need more: these stay as they are.
        {QStringLiteral("[x]=y; z "), QStringLiteral("[x]=y; z ")},
        {QStringLiteral("Žluťoučký kůň 🐴"), QStringLiteral("Žluťoučký kůň 🐴")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::escapeLoggedName(c.name), c.escaped) << c.name.toStdString();
}

} // namespace log_ini_writer_test
