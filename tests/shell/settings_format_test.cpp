// The settings file keeps every text as written: hand-edited values read
// verbatim, values written by Qt's INI format (earlier versions) read back
// unchanged, and what this version writes reads back the same in both.

#include "support/configuration_fixture.h"

#include "shell/qt/settings_format.h"

using StoreTest = test_support::ConfigurationTest;

namespace
{

QByteArray StoreText()
{
    QFile file(settingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(StoreTest, HandEditedValuesReadVerbatim)
{
    const struct {
        const char* line; // as a hand editor typed it after "from="
        const char* text; // what the program reads
    } cases[] = {
        {"/srv/in;2024", "/srv/in;2024"},
        {"/srv/out,old", "/srv/out,old"},
        {"/srv/a, b ; c", "/srv/a, b ; c"},
        {"/srv/#1=x", "/srv/#1=x"},
        {"/srv/it's \"odd\"", "/srv/it's \"odd\""},
        {"/srv/back\\slash;x", "/srv/back\\slash;x"},
        {"/srv/win\\dir", "/srv/win\\dir"}, // \d is no escape of Qt's
        {"  /srv/padded  ", "/srv/padded"},
        {"/srv/P\xC5\x99\xC3\xADjem", "/srv/P\u0159\u00EDjem"},
        {"\"/srv/quoted;2024\"", "/srv/quoted;2024"},
        {"@sign", "@sign"},
    };
    int padding = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A file of another size each time: QSettings knows a file again by
        // its size and time, and two cases may take the same millisecond.
        WriteStore(QByteArray("from=") + c.line + "\npad=" + QByteArray(++padding, 'x'));
        EXPECT_EQ(readSetting(QStringLiteral("from"), QString()), QString::fromUtf8(c.text));
    }
}

TEST_F(StoreTest, ValuesWrittenByQtsIniFormatReadBackUnchanged)
{
    const QString texts[] = {
        QStringLiteral("/srv/in;2024"),
        QStringLiteral("/srv/out,old"),
        QStringLiteral("/srv/a=b"),
        QStringLiteral(" /srv/blank at both ends "),
        QStringLiteral("C:\\\\server\\\\share"),
        QStringLiteral("/srv/\"quoted\""),
        QStringLiteral("/srv/tab\there/new\nline/nul\x01x"),
        QStringLiteral("@at the start"),
        QStringLiteral("@@twice"),
        QString::fromUtf8("/srv/P\u0159\u00EDjem/\u65E5\u672C/\U0001F600"),
        QStringLiteral("/srv/back\\\\slash\\\\nx"),
        QString(),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QFile::remove(settingsFilePath());
        {
            QSettings earlier(settingsFilePath(), QSettings::IniFormat);
            earlier.setValue(QStringLiteral("RZQOLM/from"), text);
        }
        EXPECT_EQ(readSetting(QStringLiteral("from"), QStringLiteral("<absent>")), text)
            << StoreText().constData();
    }
}

TEST_F(StoreTest, QtFiveEscapesOfNonAsciiReadBackAsTheirCharacters)
{
    // Qt 5 without a codec wrote every non-ASCII character as \x and its
    // code in hex.
    WriteStore("from=/srv/caf\\xe9/\\x65e5\\x672c\n");
    EXPECT_EQ(readSetting(QStringLiteral("from"), QString()),
              QString::fromUtf8("/srv/caf\u00E9/\u65E5\u672C"));
}

TEST_F(StoreTest, WrittenTextsReadBackTheSameInEveryVersion)
{
    const struct {
        const char* text;
        const char* line; // the line in the file
    } cases[] = {
        // Plain texts as they are, for a hand editor.
        {"/srv/in", "from=/srv/in"},
        {"/srv/a b=c", "from=/srv/a b=c"},
        {"/srv/P\xC5\x99\xC3\xADjem", "from=/srv/P\xC5\x99\xC3\xADjem"},
        {"", "from="},
        // The others as Qt's INI format writes them.
        {"/srv/in;2024", "from=\"/srv/in;2024\""},
        {"/srv/out,old", "from=\"/srv/out,old\""},
        {" /srv/x", "from=\" /srv/x\""},
        {"/srv/back\\slash", "from=/srv/back\\\\slash"},
        {"/srv/\"q\"", "from=/srv/\\\"q\\\""},
        {"@x", "from=@@x"},
        {"/srv/tab\t1", "from=/srv/tab\\t1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        writeSetting(QStringLiteral("from"), text);
        EXPECT_TRUE(StoreText().contains(QByteArray("\n") + c.line + "\n"))
            << StoreText().constData();
        EXPECT_EQ(readSetting(QStringLiteral("from"), QStringLiteral("<absent>")), text);
        EXPECT_EQ(OnDisk(QStringLiteral("from")), text) << "as an earlier version reads it";
    }
}

TEST_F(StoreTest, HandEditedTextsSurviveTheNextWriteOfAnotherKey)
{
    WriteStore("from=/srv/in;2024\nListCountDir=1\nListDir1=/srv/out,old\nListDirExtension1=dxf\n");
    writeSetting(QStringLiteral("language"), QStringLiteral("2"));
    const QByteArray text = StoreText();
    EXPECT_TRUE(text.startsWith("[RZQOLM]\n")) << text.constData();
    EXPECT_EQ(readSetting(QStringLiteral("from"), QString()), QStringLiteral("/srv/in;2024"));
    EXPECT_EQ(readSetting(QStringLiteral("ListDir1"), QString()), QStringLiteral("/srv/out,old"));
    EXPECT_EQ(OnDisk(QStringLiteral("from")), QStringLiteral("/srv/in;2024"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListDir1")), QStringLiteral("/srv/out,old"));
    const auto dirs = readNumberedSettings(QStringLiteral("ListDir"), 1);
    ASSERT_EQ(dirs.size(), 1u);
    EXPECT_EQ(dirs[0].second, QStringLiteral("/srv/out,old"));
}

TEST_F(StoreTest, NamesThatAreNotUtf8KeepTheirBytes)
{
    WriteStore("from=/srv/caf\xE9\n");
    const QString read = readSetting(QStringLiteral("from"), QString());
    writeSetting(QStringLiteral("backup"), read);
    EXPECT_TRUE(StoreText().contains("\nbackup=/srv/caf\xE9\n")) << StoreText().constData();
    EXPECT_EQ(readSetting(QStringLiteral("backup"), QString()), read);
}

} // namespace
