/*
 * Turns what a store holds for a setting into the value the program uses, with one constant table
 * deciding the spelling, the default, the range and what becomes of a number outside it. Whole
 * numbers pass through inRange on reading and on writing alike, so a number once written reads
 * back the same; twips pass through it on reading. Names take another path: settingNamed and
 * canonicalKeyName match them in any letter case and answer with the table's entry or spelling,
 * while familyNumber wants the exact prefix. No store is touched here, and the table is the only
 * data shared.
 */
#include "shell/settings_schema.h"

#include "engine/ascii_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

// The table's rows name their enumerators bare, in a namespace of their own:
// in a build that compiles several sources as one, a using-declaration in an
// unnamed namespace would reach the sources after this one.
namespace settings_rows
{

using enum Setting;
using enum SettingType;
using enum OutOfRange;

// A double holds every 32-bit integer exactly, so this bound comes back unchanged when inRange
// casts it to a whole number.
constexpr double kMostEntries = std::numeric_limits<std::int32_t>::max();
// Far beyond any screen (100,000 pixels), so that a damaged placement
// cannot overflow a pixel count.
constexpr double kMostTwips = 1500000;

// clang-format off
constexpr SettingEntry kTable[] = {
    // setting             name                 type     default  low           high          below    above    count
    {Language,             "language",          Integer, 0,       0,            3,            Default, Default, Language},
    {SourceFolder,         "from",              Text,    0,       0,            0,            Default, Default, SourceFolder},
    {BackupFolder,         "backup",            Text,    0,       0,            0,            Default, Default, BackupFolder},
    // Any nonzero number means on, as the copy run reads the switch.
    {BackupSwitch,         "backupenable",      Integer, 0,       0,            1,            High,    High,    BackupSwitch},
    {WindowLeft,           "hleft",             Twips,   0,       -kMostTwips,  kMostTwips,   Nearest, Nearest, WindowLeft},
    {WindowTop,            "htop",              Twips,   0,       -kMostTwips,  kMostTwips,   Nearest, Nearest, WindowTop},
    // Nothing wide or high: a window that ended beyond the screen's edge.
    {WindowWidth,          "hwidth",            Twips,   12000,   1,            kMostTwips,   Default, Nearest, WindowWidth},
    {WindowHeight,         "hheight",           Twips,   2835,    1,            kMostTwips,   Default, Nearest, WindowHeight},
    {ExtensionCount,       "ListCountExtension", Integer, 0,      0,            kMostEntries, Default, Default, ExtensionCount},
    {Extension,            "ListExtension",     Family,  0,       0,            0,            Default, Default, ExtensionCount},
    {DestinationCount,     "ListCountDir",      Integer, 0,       0,            kMostEntries, Default, Default, DestinationCount},
    {DestinationFolder,    "ListDir",           Family,  0,       0,            0,            Default, Default, DestinationCount},
    {DestinationExtension, "ListDirExtension",  Family,  0,       0,            0,            Default, Default, DestinationCount},
};
// clang-format on

} // namespace settings_rows

namespace
{

using settings_rows::kTable;

// settingEntry takes a row by the enumerator's value without searching, so a row out of place
// would give one key the name and range of another. Checked while compiling, a misplaced row stops
// the build.
constexpr bool inSettingOrder()
{
    for (std::size_t i = 0; i < std::size(kTable); ++i) {
        if (kTable[i].setting != Setting(i))
            return false;
    }
    return true;
}
static_assert(inSettingOrder(), "the table is indexed by Setting");

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, isDigit);
}

// A whole number in decimal with an optional sign; one too large for the
// type saturates, so that it stays out of range on its own side.
std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    // Blanks go before the sign is looked for, so " -5 " reads as -5, but "- 5" and "+-5" fail the
    // digit test below.
    text = trimmedBlanks(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    if (!allDigits(text))
        return std::nullopt;
    // from_chars leaves magnitude at 0 on overflow, which would pass for a real zero; hence the
    // error is tested as well as the value. Both cases end at the largest int64, whose negation
    // still fits: twenty nines after a minus sign give -9223372036854775807, still below any low
    // bound of the table.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    constexpr std::uint64_t kMost = std::numeric_limits<std::int64_t>::max();
    if (error == std::errc::result_out_of_range || magnitude > kMost)
        magnitude = kMost;
    return negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
}

// Both ends belong to the range, and each side has its own rule. A stored hwidth of 0 reads as the
// default 12000, one of 2000000 as the high end 1500000, and a backupenable of -1 as 1.
template <typename Number> Number inRange(const SettingEntry& entry, Number value)
{
    const auto low = Number(entry.low);
    const auto high = Number(entry.high);
    const auto ruled = [&](OutOfRange rule, Number nearest) {
        switch (rule) {
        case OutOfRange::Default:
            return Number(entry.def);
        case OutOfRange::Nearest:
            return nearest;
        case OutOfRange::High:
            break;
        }
        // Reached by the High rule from either side, which is how a negative switch value still
        // means on.
        return high;
    };
    if (value < low)
        return ruled(entry.below, low);
    if (value > high)
        return ruled(entry.above, high);
    return value;
}

} // namespace

std::span<const SettingEntry> settingsTable()
{
    return kTable;
}

const SettingEntry& settingEntry(Setting setting)
{
    return kTable[std::size_t(setting)];
}

std::int64_t integerAsRead(const SettingEntry& entry, std::optional<std::string_view> stored)
{
    // An absent key and a text that is no number end the same way, at the default; only a number
    // that was read is held against the range.
    const std::optional<std::int64_t> number = stored ? wholeNumber(*stored) : std::nullopt;
    return number ? inRange(entry, *number) : std::int64_t(entry.def);
}

std::int64_t integerAsWritten(const SettingEntry& entry, std::int64_t value)
{
    return inRange(entry, value);
}

double twipsAsRead(const SettingEntry& entry, std::optional<double> stored)
{
    // NaN compares false with both bounds and would come out of inRange as it went in, so it is
    // turned away first. An infinity likewise gives the default and not the nearer end.
    return stored && std::isfinite(*stored) ? inRange(entry, *stored) : entry.def;
}

std::string numberedName(const SettingEntry& family, std::int32_t number)
{
    return std::string(family.name) + std::to_string(number);
}

std::optional<std::int32_t> familyNumber(std::string_view prefix, std::string_view name)
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    // Refusing a leading zero leaves one spelling for each number and rules out 0 itself. With the
    // prefix "ListDir", the name "ListDirExtension3" leaves "Extension3", which is not all digits,
    // so the two families do not mix.
    if (!allDigits(digits) || digits.front() == '0')
        return std::nullopt;
    std::int32_t number = 0;
    // The digits are known to be good here, so the only error left is a number above 2147483647.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc())
        return std::nullopt;
    return number;
}

bool isSettingsSection(std::string_view name)
{
    return sameIgnoringCase(name, kSettingsSection);
}

std::optional<Setting> settingNamed(std::string_view name)
{
    // Family rows are passed over because their name is only a prefix: "ListDir" without a number
    // is no key.
    for (const SettingEntry& entry : kTable) {
        if (entry.type != SettingType::Family && sameIgnoringCase(name, entry.name))
            return entry.setting;
    }
    return std::nullopt;
}

std::optional<std::string> canonicalKeyName(std::string_view name)
{
    if (const std::optional<Setting> setting = settingNamed(name))
        return std::string(settingEntry(*setting).name);
    for (const SettingEntry& entry : kTable) {
        // A name no longer than the prefix has no digits to offer; the test also keeps substr
        // within the text.
        if (entry.type != SettingType::Family || name.size() <= entry.name.size())
            continue;
        const std::string_view digits = name.substr(entry.name.size());
        // The digits are not judged, only copied: "listdir007" becomes "ListDir007", which
        // familyNumber would refuse. "LISTDIREXTENSION2" fails on the ListDir row, as "EXTENSION2"
        // is not digits, and matches on its own row later.
        if (sameIgnoringCase(name.substr(0, entry.name.size()), entry.name) && allDigits(digits))
            return std::string(entry.name) + std::string(digits);
    }
    return std::nullopt;
}
