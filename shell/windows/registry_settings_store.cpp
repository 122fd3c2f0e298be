/*
 * Keeps the program's settings as string values under one registry key. Single settings are read
 * through stored(), and the schema's functions turn the text, or its absence, into the value
 * returned; entries() enumerates the key instead, because a family's values are numbered. write()
 * has valueOf() make a name and text of each change and stores them in order. Nothing is cached,
 * so a read sees what the registry holds at that moment.
 */
#include "shell/windows/registry_settings_store.h"

#include "engine/ascii_text.h"
#include "platform/windows/wide_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{

// Both string types are accepted, and RRF_NOEXPAND leaves references such as %TEMP% as they were
// stored.
constexpr DWORD kTextTypes = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;

// A registry text, which may or may not end in NULs.
std::string textOfData(const std::wstring& data)
{
    std::wstring_view text(data);
    while (!text.empty() && text.back() == L'\0')
        text.remove_suffix(1);
    return platform::utf8Of(text);
}

std::optional<float> plainNumber(std::string_view text)
{
    // std::from_chars does not accept a leading plus sign, so it is taken off first.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12abc" is refused; so are numbers out of float's range,
    // and "inf" and "nan", which from_chars does parse.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The user's decimal separator, as Visual Basic wrote numbers with it.
std::string userDecimalSeparator()
{
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) == 0)
        return ".";
    return platform::utf8Of(std::wstring_view(separator));
}

// A stored number: "1234.5", or with the user's own decimal separator and
// no group separators.
std::optional<float> storedNumber(std::string_view stored)
{
    const std::string_view text = trimmedBlanks(stored);
    if (text.empty())
        return std::nullopt;
    // The plain form is tried first, so "1.234" is a little over one even where the comma is the
    // decimal separator.
    if (const std::optional<float> plain = plainNumber(text))
        return plain;
    const std::string separator = userDecimalSeparator();
    const std::size_t at = text.find(separator);
    if (separator == "." || separator.empty() || at == std::string_view::npos)
        return std::nullopt;
    // With a comma as separator, "1234,5" becomes "1234.5". A text with group separators,
    // "1.234,5", becomes "1.234.5" and is refused by plainNumber().
    const std::string local =
        std::string(text.substr(0, at)) + '.' + std::string(text.substr(at + separator.size()));
    return plainNumber(local);
}

// The shortest text that reads back as the same number, never in exponent
// form: whole numbers as plain digits ("12000").
std::string numberText(float value)
{
    // Room enough for fixed notation: the largest float has 39 digits before the point.
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return std::to_string(value);
    return std::string(buffer, end);
}

// A change as the value that stores it: its name as the schema spells it,
// its text as the schema writes it.
std::pair<std::string, std::string> valueOf(const SettingChanges::Change& change)
{
    const SettingEntry& entry = settingEntry(change.key);
    // Family leaves the switch for the return below it, where the name is built from the entry and
    // the change's number.
    switch (entry.type) {
    case SettingType::Text:
        return {std::string(entry.name), change.text};
    case SettingType::Integer:
        return {std::string(entry.name), std::to_string(integerAsWritten(entry, change.integer))};
    case SettingType::Twips:
        // Narrowed to float first, so the shortest text is that of the single-precision number:
        // 0.1 is written as "0.1".
        return {std::string(entry.name), numberText(float(change.twips))};
    case SettingType::Family:
        break;
    }
    return {numberedName(entry, change.number), change.text};
}

} // namespace

RegistrySettingsStore::RegistrySettingsStore() : RegistrySettingsStore(HKEY_CURRENT_USER, kSubKey)
{
}

RegistrySettingsStore::RegistrySettingsStore(HKEY root, std::wstring subKey)
    : m_root(root), m_subKey(std::move(subKey))
{
}

std::optional<std::string> RegistrySettingsStore::stored(std::string_view name) const
{
    const std::wstring value = platform::wideOf(name);
    DWORD size = 0;
    // Without a data buffer the call only reports the size needed, in bytes.
    LONG status =
        RegGetValueW(m_root, m_subKey.c_str(), value.c_str(), kTextTypes, nullptr, nullptr, &size);
    // Grown while another program makes the value longer in between.
    for (int attempt = 0; attempt < 4 && status == ERROR_SUCCESS; ++attempt) {
        // Bytes are turned into characters with one to spare: a size of 10 gives 6 characters,
        // that is 12 bytes.
        std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = DWORD(data.size() * sizeof(wchar_t));
        status = RegGetValueW(m_root, m_subKey.c_str(), value.c_str(), kTextTypes, nullptr,
                              data.data(), &got);
        if (status == ERROR_SUCCESS) {
            data.resize(got / sizeof(wchar_t));
            return textOfData(data);
        }
        // The call has put the larger size needed into got. Setting the status back to success
        // keeps the loop going, for four attempts at most.
        if (status == ERROR_MORE_DATA) {
            size = got;
            status = ERROR_SUCCESS;
        }
    }
    return std::nullopt;
}

std::string RegistrySettingsStore::text(Setting key) const
{
    return stored(settingEntry(key).name).value_or(std::string());
}

std::int32_t RegistrySettingsStore::integer(Setting key) const
{
    const SettingEntry& entry = settingEntry(key);
    const std::optional<std::string> text = stored(entry.name);
    // An absent value is passed to the schema as nullopt, which is distinct from a text that is
    // present but empty.
    if (!text)
        return std::int32_t(integerAsRead(entry, std::nullopt));
    return std::int32_t(integerAsRead(entry, std::string_view(*text)));
}

double RegistrySettingsStore::twips(Setting key) const
{
    const SettingEntry& entry = settingEntry(key);
    const std::optional<std::string> text = stored(entry.name);
    // A text that is not a number is handed on just like an absent value.
    const std::optional<float> number = text ? storedNumber(*text) : std::nullopt;
    return float(twipsAsRead(entry, number ? std::optional<double>(*number) : std::nullopt));
}

std::vector<std::pair<std::int32_t, std::string>>
RegistrySettingsStore::entries(Setting family) const
{
    const SettingEntry& entry = settingEntry(family);
    std::vector<std::pair<std::int32_t, std::string>> found;
    const std::int32_t count = integer(entry.count);
    HKEY key = nullptr;
    // The count is tested first, so no key has been opened when it is zero or negative.
    if (count <= 0 || RegOpenKeyExW(m_root, m_subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != 0)
        return found;
    DWORD longestName = 0;
    DWORD longestData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         &longestName, &longestData, nullptr, nullptr) == ERROR_SUCCESS) {
        // The longest name is given in characters without its terminator, the longest data in
        // bytes; hence the differing sums.
        std::wstring name(longestName + 1, L'\0');
        std::wstring data(longestData / sizeof(wchar_t) + 1, L'\0');
        for (DWORD i = 0;; ++i) {
            // RegEnumValueW overwrites both lengths with what it returned, so they must be set to
            // the full capacity again for each value.
            DWORD nameLength = DWORD(name.size());
            DWORD dataSize = DWORD(data.size() * sizeof(wchar_t));
            DWORD type = 0;
            const LONG status = RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type,
                                              reinterpret_cast<BYTE*>(data.data()), &dataSize);
            if (status != ERROR_SUCCESS)
                break; // ERROR_NO_MORE_ITEMS, or a value grown meanwhile
            if (type != REG_SZ && type != REG_EXPAND_SZ)
                continue;
            // The name in any letter case, as the registry matches it.
            const std::optional<std::string> canonical =
                canonicalKeyName(platform::utf8Of(std::wstring_view(name.data(), nameLength)));
            const std::optional<std::int32_t> number =
                canonical ? familyNumber(entry.name, *canonical) : std::nullopt;
            // With a count of 3, a value numbered 5 that is still stored is passed over.
            if (number && *number <= count)
                found.emplace_back(*number, textOfData(data.substr(0, dataSize / sizeof(wchar_t))));
        }
    }
    RegCloseKey(key);
    // The registry enumerates values in no promised order, so the numeric order is made here.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return found;
}

void RegistrySettingsStore::write(const SettingChanges& changes)
{
    HKEY key = nullptr;
    // Opens the key, or creates it when missing. The assignment also clears the error of an
    // earlier write.
    m_writeError = RegCreateKeyExW(m_root, m_subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_SET_VALUE, nullptr, &key, nullptr);
    if (m_writeError != ERROR_SUCCESS)
        return;
    for (const SettingChanges::Change& change : changes.changes()) {
        const auto [name, text] = valueOf(change);
        const std::wstring value = platform::wideOf(name);
        const std::wstring data = platform::wideOf(text);
        // The size is in bytes and includes the terminating NUL: "12000" is stored as 12 bytes.
        const LONG status = RegSetValueExW(key, value.c_str(), 0, REG_SZ,
                                           reinterpret_cast<const BYTE*>(data.c_str()),
                                           DWORD((data.size() + 1) * sizeof(wchar_t)));
        // Only the first failure is kept, and the remaining changes are still attempted, so a
        // failed write may have stored some of them.
        if (status != ERROR_SUCCESS && m_writeError == ERROR_SUCCESS)
            m_writeError = status;
    }
    RegCloseKey(key);
}
