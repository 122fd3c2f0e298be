#pragma once

// Every key of the settings store, in one table: its spelling, the kind of
// value it holds, what an absent key reads as, and how a stored value that
// the program would not write reads. Nothing else in the program spells a
// key. Standard C++ only: the decisions here do not depend on the library
// or the system the store lives on.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The section of RZ.ini that holds every key.
inline constexpr std::string_view kSettingsSection = "RZQOLM";

enum class Setting {
    Language,
    SourceFolder,
    BackupFolder,
    BackupSwitch,
    WindowLeft,
    WindowTop,
    WindowWidth,
    WindowHeight,
    ExtensionCount,
    Extension, // the family ListExtension<n>
    DestinationCount,
    DestinationFolder,    // the family ListDir<n>
    DestinationExtension, // the family ListDirExtension<n>
};

enum class SettingType {
    Text,    // a text; an absent key reads as ""
    Integer, // a whole number in decimal, blanks at its ends aside
    Twips,   // a decimal number of twips (a fifteenth of a pixel)
    Family,  // texts under numbered keys name1 .. name<count>, count in another key
};

// How a number outside the range the program writes reads.
enum class OutOfRange {
    Default, // as the default
    Nearest, // as the nearer end of the range
    High,    // as the high end of the range (for a switch: on)
};

struct SettingEntry {
    Setting setting;
    // The key as the program writes it; for a family, the part before the
    // number. A string literal, so name.data() ends in a NUL.
    std::string_view name;
    SettingType type;
    // Numbers: what an absent key, or a text that is no such number, reads as.
    double def;
    // Numbers: the range of the values the program writes, and how a value
    // below it and above it reads.
    double low;
    double high;
    OutOfRange below;
    OutOfRange above;
    // A family: the Integer key that holds how many entries there are.
    // Any other key: the key itself.
    Setting count;
};

// Every entry, in the order of Setting.
std::span<const SettingEntry> settingsTable();
const SettingEntry& settingEntry(Setting setting);

// What an Integer key reads as, given its stored text (nullopt: absent).
// A whole number too large for any type counts as out of range on its side.
std::int64_t integerAsRead(const SettingEntry& entry, std::optional<std::string_view> stored);
// The number the program writes for value: what it would read back as, so
// that the program never writes a value out of range.
std::int64_t integerAsWritten(const SettingEntry& entry, std::int64_t value);
// What a Twips key reads as, given its stored number (nullopt: absent, or
// a text that is no number).
double twipsAsRead(const SettingEntry& entry, std::optional<double> stored);

// The key of entry number of a family ("ListDir" and 3: "ListDir3").
std::string numberedName(const SettingEntry& family, std::int32_t number);
// The number of name as a key of the family spelled prefix, when name is
// prefix and a number from 1 to 2147483647 in plain digits (no sign, blank
// or leading zero); nullopt for any other name.
std::optional<std::int32_t> familyNumber(std::string_view prefix, std::string_view name);

// Keys and the section are matched ignoring letter case, as the store of
// the platform the program comes from matches them; the program writes
// them as the table spells them.
bool isSettingsSection(std::string_view name);
// The key that name spells in any letter case (a family's numbered keys
// aside), or nullopt.
std::optional<Setting> settingNamed(std::string_view name);
// name as the table spells it, for a key of the table or a numbered key of
// a family in any letter case (its digits kept as they are); nullopt for a
// name of no key.
std::optional<std::string> canonicalKeyName(std::string_view name);
