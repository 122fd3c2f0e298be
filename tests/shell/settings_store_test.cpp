// The settings store: file location, keys and defaults, typed reads of bad
// values, numbered keys, writes that reach the disk at once, the typed
// reads and writes of the schema's keys, and their spelling in any letter
// case.

#include "support/configuration_fixture.h"
#include "support/engine_text.h"

#include "engine/copy_engine.h"
#include "platform/linux/linux_copy_system.h"
#include "shell/list_persistence.h"
#include "shell/qt/ini_settings_store.h"

#include <limits>

using StoreTest = test_support::ConfigurationTest;

TEST_F(StoreTest, LivesInRzIniOfTheConfigurationFolder)
{
    // The settings path is compared with a folder under the test's own root, which keeps the write
    // that follows away from the user's real configuration.
    EXPECT_EQ(settingsFilePath(), RootPath(QStringLiteral("config/RZ.ini")));
    writeSetting(QStringLiteral("from"), QStringLiteral("/data/in"));
    QFile file(settingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The raw bytes are checked instead of a read through the store. This pins the section header
    // to the very start of the file, in upper case, and the path to a plain unquoted value.
    EXPECT_TRUE(text.startsWith("[RZQOLM]\n")) << text.constData();
    EXPECT_TRUE(text.contains("from=/data/in\n")) << text.constData();
}

TEST(StoreLocation, FallsBackToDotConfigInHome)
{
    QTemporaryDir home;
    test_support::EnvironmentGuard homeVar("HOME", home.path().toLocal8Bit());
    // The XDG base directory rules accept only absolute paths, so an empty value and a relative
    // one must both lead to .config under HOME.
    for (const QByteArray& value : {QByteArray(), QByteArray("relative/path")}) {
        SCOPED_TRACE(value.constData());
        test_support::EnvironmentGuard config("XDG_CONFIG_HOME", value);
        EXPECT_EQ(settingsFilePath(), home.path() + QStringLiteral("/.config/RZ.ini"));
    }
}

TEST_F(StoreTest, EmptyStoreGivesEveryDefault)
{
    // These defaults are handed in by the caller, so the loop shows that an absent key returns the
    // caller's text unchanged. The schema's own defaults are checked in
    // TypedReadsOfAnEmptyStoreGiveTheTablesDefaults.
    const struct {
        const char* key;
        const char* def;
    } keys[] = {{"language", "0"},     {"from", ""},        {"backup", ""},
                {"backupenable", "0"}, {"hleft", "0"},      {"htop", "0"},
                {"hwidth", "12000"},   {"hheight", "2835"}, {"ListCountExtension", "0"},
                {"ListCountDir", "0"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(readSetting(QLatin1String(k.key), QLatin1String(k.def)), QLatin1String(k.def));
    }
    EXPECT_FALSE(QFile::exists(settingsFilePath())) << "reading must not create the file";
}

TEST_F(StoreTest, EmptyTextIsNotTheDefault)
{
    // The key from is present with no text, while backup is absent; the default may stand in for
    // the second but not for the first.
    WriteStore("from=\n");
    // A null QString equals an empty one, so this accepts either, as long as the result is not
    // dflt.
    EXPECT_EQ(readSetting(QStringLiteral("from"), QStringLiteral("dflt")), QString());
    EXPECT_EQ(readSetting(QStringLiteral("backup"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
}

TEST_F(StoreTest, EveryWriteIsOnDiskForASecondReaderAtOnce)
{
    // Each part of this value is awkward in INI text read by QSettings: an unquoted comma splits a
    // list, an unquoted semicolon begins a comment, unquoted trailing spaces are trimmed, quotes
    // need escaping, and ř lies outside Latin-1.
    const QString awkward = QStringLiteral("/mnt/a, b;c/@x/\"q\"/ Příjem ");
    writeSetting(QStringLiteral("from"), awkward);
    EXPECT_EQ(OnDisk(QStringLiteral("from")), awkward);
    EXPECT_EQ(readSetting(QStringLiteral("from"), QString()), awkward);
    // Two keys go out in one call. The checks below want both on disk and the earlier from
    // untouched, so a write has to merge into the file and not replace it.
    writeSettings({{QStringLiteral("ListCountDir"), QStringLiteral("1")},
                   {QStringLiteral("ListDir1"), QStringLiteral("/out")}});
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountDir")), QStringLiteral("1"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListDir1")), QStringLiteral("/out"));
    EXPECT_EQ(OnDisk(QStringLiteral("from")), awkward) << "other keys stay";
}

TEST_F(StoreTest, HandWrittenValueWithCommasReadsAsText)
{
    // A plain QSettings read takes an unquoted comma as a list separator, and toString() on a list
    // of two items gives an empty string. The store must still return the whole path as one text.
    WriteStore("from=/srv/in,out\n");
    EXPECT_EQ(readSetting(QStringLiteral("from"), QString()), QStringLiteral("/srv/in,out"));
}

TEST_F(StoreTest, TypedReadsGiveTheDefaultForTextsThatAreNoSuchNumber)
{
    // The default passed to the reads is 99, so a 99 in a column means that type refuses the text.
    // For example, 40000 exceeds the 16-bit limit of 32767 but fits 32 bits; 9999999999 exceeds
    // 2147483647 yet is a valid float; 1.5 is refused as an integer, not rounded; and 1e300 is
    // beyond the range of a float.
    const struct {
        const char* stored;
        qint16 int16;
        qint32 int32;
        float single;
    } cases[] = {
        // stored text          16-bit  32-bit       single
        {"3", 3, 3, 3.0f},
        {"-2", -2, -2, -2.0f},
        {" 7 ", 7, 7, 7.0f},
        {"abc", 99, 99, 99.0f},
        {"", 99, 99, 99.0f},
        {"1.5", 99, 99, 1.5f},
        {"40000", 99, 40000, 40000.0f},
        {"2000000000", 99, 2000000000, 2000000000.0f},
        {"9999999999", 99, 99, 1e10f},
        {"12abc", 99, 99, 99.0f},
        {"nan", 99, 99, 99.0f},
        {"inf", 99, 99, 99.0f},
        {"1e300", 99, 99, 99.0f},
    };
    // One file with a key per case: a file rewritten within the same
    // instant may be served from the reader's cache.
    QByteArray lines;
    // The row index becomes the key, v0 for the first row up to v12 for the last, and the reading
    // loop builds the same names. Rows can therefore be added without naming keys.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        lines += "v" + QByteArray::number(qulonglong(i)) + "=" + cases[i].stored + "\n";
    WriteStore(lines);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.stored);
        const QString key = QStringLiteral("v") + QString::number(i);
        EXPECT_EQ(readSettingInt16(key, 99), c.int16) << c.stored;
        EXPECT_EQ(readSettingInt32(key, 99), c.int32) << c.stored;
        // This comparison allows a few units of rounding. It also fails whenever either side is
        // NaN, so a stored nan that slipped through would be caught.
        EXPECT_FLOAT_EQ(readSettingFloat(key, 99.0f), c.single) << c.stored;
    }
}

TEST_F(StoreTest, AbsentKeyGivesTheTypedDefault)
{
    EXPECT_EQ(readSettingInt16(QStringLiteral("language"), 0), 0);
    EXPECT_EQ(readSettingInt32(QStringLiteral("ListCountDir"), 0), 0);
    EXPECT_FLOAT_EQ(readSettingFloat(QStringLiteral("hwidth"), 12000.0f), 12000.0f);
}

TEST(floatToText, WholeTwipsAreWholeNumbers)
{
    // The text must be the shortest that names the float, without an exponent: 0.1f gives 0.1 and
    // not the digits of its widened double, and 1e9f is written out in full.
    const struct {
        float value;
        const char* text;
    } cases[] = {{12000.0f, "12000"}, {2835.0f, "2835"}, {0.0f, "0"},         {-15.0f, "-15"},
                 {300.5f, "300.5"},   {0.1f, "0.1"},     {1e9f, "1000000000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(floatToText(c.value), QLatin1String(c.text)) << c.value;
    }
}

TEST_F(StoreTest, NumberedKeysArePresentOnesInNumericOrder)
{
    // As text ListDir10 would sort before ListDir2, so the order shows that numbers are compared.
    // What follows the prefix must be a plain decimal number: a leading zero, a sign, trailing
    // letters, nothing at all, or the longer name ListDirExtension3 each rule a key out.
    WriteStore("ListDir10=ten\nListDir2=two\nListDir1=one\nListDirExtension3=ext\n"
               "ListDir01=zero-led\nListDir+4=signed\nListDir5x=trailing\nListDir=bare\n"
               "ListDir7=beyond\n");
    const auto found = readNumberedSettings(QStringLiteral("ListDir"), 10);
    // Gaps are allowed: 3 to 6 are missing, yet 7 and 10 are still found, each with its own
    // number.
    std::vector<std::pair<qint32, QString>> expected{{1, QStringLiteral("one")},
                                                     {2, QStringLiteral("two")},
                                                     {7, QStringLiteral("beyond")},
                                                     {10, QStringLiteral("ten")}};
    EXPECT_EQ(found, expected);
    // The count is an upper limit on the number in the key, not on how many entries are returned.
    // With 5, keys 1 and 2 remain while 7 and 10 drop out.
    const auto bounded = readNumberedSettings(QStringLiteral("ListDir"), 5);
    ASSERT_EQ(bounded.size(), 2u);
    EXPECT_TRUE(readNumberedSettings(QStringLiteral("ListDir"), 0).empty());
    EXPECT_TRUE(readNumberedSettings(QStringLiteral("ListDir"), -3).empty());
}

TEST_F(StoreTest, HugeCountCostsOnlyTheKeysStored)
{
    WriteStore("ListExtension1=dxf\nListExtension2000000000=last\n");
    // Trying each number up to 2147483647 would mean over two billion lookups, so the read has to
    // start from the keys that are stored. Both stored numbers lie within the limit.
    const auto found =
        readNumberedSettings(QStringLiteral("ListExtension"), std::numeric_limits<qint32>::max());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].second, QStringLiteral("dxf"));
    EXPECT_EQ(found[1].first, 2000000000);
}

TEST_F(StoreTest, StoreObjectReadsAndWritesTheSameKeys)
{
    IniSettingsStore store;
    store.write(QStringLiteral("language"), QStringLiteral("3"));
    store.write({{QStringLiteral("hleft"), QStringLiteral("300")},
                 {QStringLiteral("ListExtension2"), QStringLiteral("pdf")}});
    EXPECT_EQ(OnDisk(QStringLiteral("language")), QStringLiteral("3"));
    EXPECT_EQ(store.int16(QStringLiteral("language"), 0), 3);
    // ListCountDir was not written, so the 7 passed in comes back.
    EXPECT_EQ(store.int32(QStringLiteral("ListCountDir"), 7), 7);
    EXPECT_EQ(store.floatingPoint(QStringLiteral("hleft"), 0), 300.0f);
    EXPECT_EQ(store.text(QStringLiteral("from"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    // Entry 1 does not exist, and the pair found keeps its stored number 2 instead of its position
    // in the result.
    const auto numbered = store.numbered(QStringLiteral("ListExtension"), 2);
    ASSERT_EQ(numbered.size(), 1u);
    EXPECT_EQ(numbered[0].first, 2);
    EXPECT_EQ(numbered[0].second, QStringLiteral("pdf"));
}

namespace
{

// RZ.ini as a hand editor left it, sections and all.
void WriteStoreFile(const QByteArray& text)
{
    // QFile does not create missing folders, so the configuration folder has to exist before the
    // file is opened for writing.
    QDir().mkpath(userConfigFolder());
    QFile file(settingsFilePath());
    // A fatal gtest assertion returns without a value, so this helper must stay void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray StoreFileText()
{
    // A file that cannot be opened yields empty text, which then fails the callers' content
    // checks.
    QFile file(settingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A configuration as a hand editor may spell it.
const QByteArray kOddlySpelled = "[rzqolm]\nFROM=/srv/in\nBackup=/srv/bak\nBACKUPENABLE=1\n"
                                 "Language=2\nHLeft=150\nhWidth=9000\nlistcountextension=1\n"
                                 "LISTEXTENSION1=dxf\nListCountDIR=1\nlistdir1=/srv/out\n"
                                 "ListDirExtension1=dxf\nPad=kept\n"
                                 "[Other]\nFROM=elsewhere\n";

} // namespace

TEST_F(StoreTest, TypedReadsOfAnEmptyStoreGiveTheTablesDefaults)
{
    const IniSettingsStore store;
    for (const Setting key : {Setting::SourceFolder, Setting::BackupFolder})
        EXPECT_EQ(store.text(key), std::string());
    // No default is passed to these reads, so the values come from the schema. Its counts start at
    // 0, which matches the empty list of entries below.
    for (const Setting key : {Setting::Language, Setting::BackupSwitch, Setting::ExtensionCount,
                              Setting::DestinationCount})
        EXPECT_EQ(store.integer(key), 0);
    EXPECT_EQ(store.twips(Setting::WindowLeft), 0.0);
    EXPECT_EQ(store.twips(Setting::WindowTop), 0.0);
    EXPECT_EQ(store.twips(Setting::WindowWidth), 12000.0);
    EXPECT_EQ(store.twips(Setting::WindowHeight), 2835.0);
    EXPECT_TRUE(store.entries(Setting::DestinationFolder).empty());
    EXPECT_FALSE(QFile::exists(settingsFilePath())) << "reading must not create the file";
}

TEST_F(StoreTest, TypedWritesStoreWhatTheProgramReadsBack)
{
    IniSettingsStore store;
    store.write(Setting::SourceFolder, std::string("/srv/in;2024"));
    store.write(Setting::Language, 3);
    store.write(Setting::BackupSwitch, 2); // the grayed box: on, written as 1
    // The changes are gathered into one object and go to the store in a single write, mixing a
    // twips value, an integer and a numbered entry.
    store.write(SettingChanges()
                    .twips(Setting::WindowWidth, 9000.0)
                    .integer(Setting::ExtensionCount, 2)
                    .entry(Setting::Extension, 2, "pdf"));
    EXPECT_EQ(OnDisk(QStringLiteral("from")), QStringLiteral("/srv/in;2024"));
    EXPECT_EQ(OnDisk(QStringLiteral("language")), QStringLiteral("3"));
    EXPECT_EQ(OnDisk(QStringLiteral("backupenable")), QStringLiteral("1"));
    EXPECT_EQ(OnDisk(QStringLiteral("hwidth")), QStringLiteral("9000"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("2"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension2")), QStringLiteral("pdf"));
    EXPECT_EQ(store.text(Setting::SourceFolder), "/srv/in;2024");
    EXPECT_EQ(store.integer(Setting::BackupSwitch), 1);
    EXPECT_EQ(store.twips(Setting::WindowWidth), 9000.0);
    const auto extensions = store.entries(Setting::Extension);
    ASSERT_EQ(extensions.size(), 1u);
    // The count is 2 but only entry 2 was stored, so one pair comes back, still numbered 2.
    EXPECT_EQ(extensions[0], std::make_pair(std::int32_t(2), std::string("pdf")));
}

TEST_F(StoreTest, KeysAndTheSectionReadInAnyLetterCase)
{
    WriteStoreFile(kOddlySpelled);
    const IniSettingsStore store;
    // The [Other] section also has a FROM key, further down the file; its value elsewhere must not
    // win over /srv/in.
    EXPECT_EQ(store.text(Setting::SourceFolder), "/srv/in");
    EXPECT_EQ(store.text(Setting::BackupFolder), "/srv/bak");
    EXPECT_EQ(store.integer(Setting::BackupSwitch), 1);
    EXPECT_EQ(store.integer(Setting::Language), 2);
    EXPECT_EQ(store.twips(Setting::WindowLeft), 150.0);
    EXPECT_EQ(store.twips(Setting::WindowWidth), 9000.0);
    // The file has no height key in any spelling, so the schema's default applies.
    EXPECT_EQ(store.twips(Setting::WindowHeight), 2835.0);
    LinuxCopySystem system;
    CopyEngine engine(system);
    // The loaders fill a real engine, which shows that oddly spelled counts and numbered keys also
    // work together on the path the lists take. The engine numbers its entries from 1.
    loadExtensions(store, engine);
    loadDestinations(store, engine);
    ASSERT_EQ(engine.extensionCount(), 1);
    EXPECT_EQ(text(engine.extension(1)), QStringLiteral("dxf"));
    ASSERT_EQ(engine.destinationCount(), 1);
    EXPECT_EQ(text(engine.destinationFolder(1)), QStringLiteral("/srv/out"));
    EXPECT_EQ(text(engine.destinationExtension(1)), QStringLiteral("dxf"));
}

TEST_F(StoreTest, AWriteSpellsEveryKeyAsTheTableDoesAndKeepsOneOfEach)
{
    WriteStoreFile(kOddlySpelled);
    IniSettingsStore store;
    // Just one key is changed, yet the checks below expect the section name and the other schema
    // keys to be respelled by the same write.
    store.write(Setting::SourceFolder, std::string("/srv/new"));
    const QByteArray text = StoreFileText();
    SCOPED_TRACE(text.constData());
    EXPECT_EQ(text.count("[RZQOLM]\n"), 1);
    EXPECT_FALSE(text.contains("[rzqolm]"));
    // The count is case-sensitive, so FROM= under [Other] does not add to it.
    EXPECT_EQ(text.count("from="), 1);
    EXPECT_TRUE(text.contains("\nfrom=/srv/new\n"));
    // The line break on both sides makes each match cover a whole line, so a longer key or value
    // cannot pass for it.
    for (const char* line :
         {"\nbackup=/srv/bak\n", "\nbackupenable=1\n", "\nlanguage=2\n", "\nhleft=150\n",
          "\nhwidth=9000\n", "\nListCountExtension=1\n", "\nListExtension1=dxf\n",
          "\nListCountDir=1\n", "\nListDir1=/srv/out\n", "\nListDirExtension1=dxf\n"})
        EXPECT_TRUE(text.contains(line)) << line;
    // Keys of no schema entry, and other sections, keep their spelling.
    EXPECT_TRUE(text.contains("\nPad=kept\n"));
    EXPECT_TRUE(text.contains("[Other]\nFROM=elsewhere\n"));
    // An earlier version, which matches letter case, reads every key.
    EXPECT_EQ(OnDisk(QStringLiteral("from")), QStringLiteral("/srv/new"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListDir1")), QStringLiteral("/srv/out"));
}

TEST_F(StoreTest, OfAKeySpelledTwiceTheLastCountsAndOneIsWritten)
{
    // The section appears twice in different cases and the key three times within it. The last in
    // file order, /third, counts, and from under [Other] stays out of it.
    WriteStoreFile("[Other]\nfrom=/elsewhere\n[RZQOLM]\nfrom=/first\nFROM=/second\n"
                   "[rzqolm]\nFrom=/third\n");
    IniSettingsStore store;
    EXPECT_EQ(store.text(Setting::SourceFolder), "/third");
    // Writing an unrelated key is enough to merge both sections into one and reduce the three
    // spellings to a single from=/third.
    store.write(Setting::Language, 1);
    const QByteArray text = StoreFileText();
    EXPECT_EQ(text, "[Other]\nfrom=/elsewhere\n\n[RZQOLM]\nfrom=/third\nlanguage=1\n")
        << text.constData();
}

// A folder whose name is not UTF-8 is stored as the earlier versions wrote
// it and reads back to its very bytes.
TEST_F(StoreTest, AFolderNameThatIsNotUtf8KeepsItsBytes)
{
    // The byte E9 is é in Latin-1, but in UTF-8 it begins a longer sequence that is not completed
    // here. Decoding the name as UTF-8 would lose it, so the typed calls carry folder names as
    // std::string bytes.
    const std::string bytes = "/srv/caf\xE9";
    IniSettingsStore store;
    store.write(Setting::BackupFolder, bytes);
    EXPECT_EQ(store.text(Setting::BackupFolder), bytes);
    EXPECT_EQ(OnDisk(QStringLiteral("backup")), platform::textFromNameBytes(bytes));
    // The same bytes are sent through a numbered entry too, since lists are read back by entries()
    // and not by text().
    store.write(SettingChanges()
                    .integer(Setting::DestinationCount, 1)
                    .entry(Setting::DestinationFolder, 1, bytes));
    // The extra parentheses keep the commas of the template arguments and braces from being taken
    // as separators between macro arguments.
    EXPECT_EQ(store.entries(Setting::DestinationFolder),
              (std::vector<std::pair<std::int32_t, std::string>>{{1, bytes}}));
}
