// The table of the settings keys: one entry per key, and how each kind of
// key reads a stored value, its spelling in any letter case included.

#include "shell/settings_schema.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

namespace
{

// These tests check the settings table and the functions that read, write and name values by its
// entries, with no settings file involved. A test picks an entry by its Setting, hands it a stored
// value or none, and compares the result with a table of cases. Letter case matters in two ways:
// key names may be stored in any case, so the table must not hold two names that differ only in
// case, and lowered brings them to one spelling for that check. Numbers outside an entry's range
// either fall back to its default or are moved to the nearest limit, depending on the key.
std::string lowered(std::string_view name)
{
    std::string result(name);
    // Compares with the ASCII letters directly, so the result does not depend on the locale. The
    // cast is there because the arithmetic yields an int.
    for (char& c : result)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return result;
}

TEST(SettingsSchema, EveryKeyHasOneEntryOfItsKind)
{
    std::set<std::string> names;
    for (const SettingEntry& entry : settingsTable()) {
        SCOPED_TRACE(std::string(entry.name));
        // Compares addresses: the lookup must return the entry in the table itself, not an equal
        // one elsewhere.
        EXPECT_EQ(&settingEntry(entry.setting), &entry);
        EXPECT_TRUE(names.insert(lowered(entry.name)).second) << "spelled twice";
        // A string_view does not promise a terminator, so this checks that the name's data can
        // also be used as a C string.
        EXPECT_EQ(entry.name.data()[entry.name.size()], '\0');
        switch (entry.type) {
        case SettingType::Integer:
        case SettingType::Twips:
            // The default must lie within the limits, as it is also the value used when a stored
            // one is refused.
            EXPECT_LE(entry.low, entry.def);
            EXPECT_LE(entry.def, entry.high);
            // An entry that is no family names itself as its count; a family names the integer key
            // that holds its number of entries.
            EXPECT_EQ(entry.count, entry.setting);
            break;
        case SettingType::Family:
            EXPECT_EQ(settingEntry(entry.count).type, SettingType::Integer);
            // With 0 as the lowest count, an empty list is a valid one and a negative count is out
            // of range.
            EXPECT_EQ(settingEntry(entry.count).low, 0);
            break;
        case SettingType::Text:
            EXPECT_EQ(entry.count, entry.setting);
            break;
        }
    }
    // The complete list of keys: adding, removing or renaming one fails here until this set is
    // changed too. The set sorts itself, so the order does not matter.
    EXPECT_EQ(names,
              (std::set<std::string>{"language", "from", "backup", "backupenable", "hleft", "htop",
                                     "hwidth", "hheight", "listcountextension", "listextension",
                                     "listcountdir", "listdir", "listdirextension"}));
}

TEST(SettingsSchema, IntegersReadInRangeOrAsTheirRuleSays)
{
    const auto absent = std::nullopt;
    // The largest 32-bit value, held in 64 bits. One more, 2147483648, must read as 0 and not be
    // cut down to this limit.
    const std::int64_t most = std::numeric_limits<std::int32_t>::max();
    const struct {
        Setting key;
        // No value means that the key is missing, which is a different case from a key stored with
        // empty text.
        std::optional<std::string_view> stored;
        std::int64_t read;
    } cases[] = {
        // Any nonzero number switches the backup on.
        {Setting::BackupSwitch, "1", 1},
        {Setting::BackupSwitch, "0", 0},
        {Setting::BackupSwitch, "-1", 1},
        {Setting::BackupSwitch, "2", 1},
        {Setting::BackupSwitch, "99999999999999999999", 1},
        {Setting::BackupSwitch, "-99999999999999999999", 1},
        {Setting::BackupSwitch, " +1 ", 1},
        {Setting::BackupSwitch, "-0", 0},
        {Setting::BackupSwitch, "x", 0},
        {Setting::BackupSwitch, "", 0},
        {Setting::BackupSwitch, "1.5", 0},
        {Setting::BackupSwitch, absent, 0},
        // A language the program does not know is none chosen.
        {Setting::Language, "3", 3},
        {Setting::Language, "4", 0},
        {Setting::Language, "-1", 0},
        {Setting::Language, "70000", 0},
        {Setting::Language, "2x", 0},
        // A count that cannot be is no entries.
        {Setting::DestinationCount, "12", 12},
        {Setting::DestinationCount, "-4", 0},
        {Setting::DestinationCount, "2147483647", most},
        {Setting::DestinationCount, "2147483648", 0},
        {Setting::ExtensionCount, "zwei", 0},
        {Setting::ExtensionCount, absent, 0},
    };
    // Two rules meet in this table. The backup switch looks at zero or not, so even a number too
    // long for 64 bits reads as 1, while "1.5" is no integer and reads as 0. The language and the
    // counts must be in range: language 4 becomes 0, not the nearest valid 3.
    for (const auto& c : cases) {
        const SettingEntry& entry = settingEntry(c.key);
        SCOPED_TRACE(std::string(entry.name) + "=" + std::string(c.stored.value_or("<absent>")));
        EXPECT_EQ(integerAsRead(entry, c.stored), c.read);
    }
}

TEST(SettingsSchema, TheProgramWritesOnlyNumbersThatReadBackTheSame)
{
    const struct {
        Setting key;
        std::int64_t value;
        std::int64_t written;
    } cases[] = {
        {Setting::BackupSwitch, 0, 0}, {Setting::BackupSwitch, 1, 1},
        {Setting::BackupSwitch, 2, 1}, {Setting::Language, 2, 2},
        {Setting::Language, 7, 0},     {Setting::ExtensionCount, 5, 5},
    };
    // A value is first brought to one that may be stored, such as backup 2 to 1 or language 7 to
    // 0, and that number, as text, must then read back unchanged.
    for (const auto& c : cases) {
        const SettingEntry& entry = settingEntry(c.key);
        SCOPED_TRACE(std::string(entry.name) + " " + std::to_string(c.value));
        EXPECT_EQ(integerAsWritten(entry, c.value), c.written);
        const std::string text = std::to_string(c.written);
        EXPECT_EQ(integerAsRead(entry, text), c.written);
    }
}

TEST(SettingsSchema, PlacementReadsWithinReachOfAScreen)
{
    const auto absent = std::nullopt;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A position beyond the limits is moved to the nearest one, so 1e9 reads as 1500000. A size is
    // treated that way only at the top; below its lowest value it takes the default, so a height
    // of 0.5 reads as 2835. NaN compares false with both limits and would slip through a plain
    // range check, yet it must read as the default.
    const struct {
        Setting key;
        std::optional<double> stored;
        double read;
    } cases[] = {
        {Setting::WindowLeft, 150, 150},
        {Setting::WindowLeft, -300, -300},
        {Setting::WindowLeft, 1e9, 1500000},
        {Setting::WindowTop, -1e9, -1500000},
        {Setting::WindowTop, absent, 0},
        {Setting::WindowTop, nan, 0},
        {Setting::WindowWidth, 9000, 9000},
        {Setting::WindowWidth, 0, 12000}, // a window that ended beyond the screen's edge
        {Setting::WindowWidth, -300, 12000},
        {Setting::WindowWidth, 1e9, 1500000},
        {Setting::WindowHeight, absent, 2835},
        {Setting::WindowHeight, 0.5, 2835},
    };
    for (const auto& c : cases) {
        const SettingEntry& entry = settingEntry(c.key);
        // The -1 is just a label for a missing value in the trace; the call below still gets the
        // empty optional.
        SCOPED_TRACE(std::string(entry.name) + " " + std::to_string(c.stored.value_or(-1)));
        EXPECT_EQ(twipsAsRead(entry, c.stored), c.read);
    }
}

TEST(SettingsSchema, NamesInAnyLetterCaseAreTheTablesSpelling)
{
    // The family name is put into the table's spelling and the digits are kept as they are. The
    // longer family must win where one name begins another: LISTDIREXTENSION3 is not ListDir with
    // the rest "EXTENSION3". A family name without digits, a sign before them or a trailing blank
    // gives no name at all.
    const struct {
        std::string_view name;
        std::optional<std::string> canonical;
    } cases[] = {
        {"from", "from"},
        {"FROM", "from"},
        {"BackupEnable", "backupenable"},
        {"HWidth", "hwidth"},
        {"listcountextension", "ListCountExtension"},
        {"LISTEXTENSION7", "ListExtension7"},
        {"listdir12", "ListDir12"},
        {"LISTDIREXTENSION3", "ListDirExtension3"},
        {"listdir01", "ListDir01"}, // its number stays as written, and names no entry
        {"ListDir", std::nullopt},
        {"listdir+4", std::nullopt},
        {"ListDirX1", std::nullopt},
        {"from ", std::nullopt},
        {"pad", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(canonicalKeyName(c.name), c.canonical);
    }
    // Single keys are found in any letter case too.
    EXPECT_EQ(settingNamed("Backup"), Setting::BackupFolder);
    EXPECT_EQ(settingNamed("ListDir1"), std::nullopt) << "a family's key is no single key";
    for (const std::string_view section : {"RZQOLM", "rzqolm", "RzQolm"})
        EXPECT_TRUE(isSettingsSection(section)) << section;
    // The section name must match as a whole: neither a longer name nor the beginning of it is
    // enough.
    for (const std::string_view section : {"General", "RZQOLM2", "RZ", ""})
        EXPECT_FALSE(isSettingsSection(section)) << section;
}

TEST(SettingsSchema, FamilyKeysAreNumberedInPlainDigits)
{
    const SettingEntry& dirs = settingEntry(Setting::DestinationFolder);
    EXPECT_EQ(numberedName(dirs, 3), "ListDir3");
    // Zero and leading zeros are refused, so an entry has one spelling and ListDir01 cannot stand
    // beside ListDir1 for the same number. 2147483648 no longer fits 32 bits. Unlike
    // canonicalKeyName, this match is exact in letter case, so "listdir1" has to be put into the
    // table's spelling first.
    const struct {
        std::string_view name;
        std::optional<std::int32_t> number;
    } cases[] = {
        {"ListDir1", 1},
        {"ListDir2147483647", 2147483647},
        {"ListDir2147483648", std::nullopt},
        {"ListDir01", std::nullopt},
        {"ListDir0", std::nullopt},
        {"ListDir+4", std::nullopt},
        {"ListDir5x", std::nullopt},
        {"ListDir", std::nullopt},
        {"listdir1", std::nullopt},
        {"ListDirExtension1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(familyNumber(dirs.name, c.name), c.number);
    }
}

} // namespace
