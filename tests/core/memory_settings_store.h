/*
 * Keeps every setting as text in a map and converts it at the moment of reading or writing. A read
 * looks up the setting's table entry, fetches the text under the entry's name and hands it to the
 * schema's rule for that type; write() goes the other way and chooses the form by the entry's
 * type. A family is spread over numbered keys, and a separate count setting decides how many of
 * them entries() looks at.
 */
#pragma once

// The settings in memory, read and written as the table of
// shell/settings_schema.h reads and writes them; each key under its
// spelling in the table.

#include "shell/settings_store.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>

namespace core_test
{

class MemorySettingsStore final : public SettingsStore
{
public:
    // The stored texts, by key as the table spells it.
    std::map<std::string, std::string> keys;
    // How many writes came, each a write of the whole file.
    int writeCount = 0;

    // The stored text of a key, or nothing.
    std::optional<std::string> stored(const std::string& key) const
    {
        // A lookup with find() adds no key, so reading leaves the map as the test filled it.
        const auto found = keys.find(key);
        return found != keys.end() ? std::optional<std::string>(found->second) : std::nullopt;
    }

    std::string text(Setting key) const override
    {
        // A missing key and an empty stored text both read as an empty text here.
        return stored(std::string(settingEntry(key).name)).value_or(std::string());
    }
    std::int32_t integer(Setting key) const override
    {
        const SettingEntry& entry = settingEntry(key);
        const std::optional<std::string> value = stored(std::string(entry.name));
        // A missing key is passed on as no value, distinct from an empty text. The view points
        // into value, which lives until the call is over.
        return std::int32_t(
            integerAsRead(entry, value ? std::optional<std::string_view>(*value) : std::nullopt));
    }
    double twips(Setting key) const override
    {
        const SettingEntry& entry = settingEntry(key);
        std::optional<double> number;
        if (const std::optional<std::string> value = stored(std::string(entry.name))) {
            double parsed = 0;
            const char* end = value->data() + value->size();
            // The whole text must be a number: "120.5" is taken, while "120px" stops at the p and
            // counts as no number, just like a missing key.
            if (auto [at, error] = std::from_chars(value->data(), end, parsed);
                error == std::errc() && at == end)
                number = parsed;
        }
        return twipsAsRead(entry, number);
    }
    std::vector<std::pair<std::int32_t, std::string>> entries(Setting family) const override
    {
        const SettingEntry& entry = settingEntry(family);
        std::vector<std::pair<std::int32_t, std::string>> found;
        const std::int32_t count = integer(entry.count);
        for (std::int32_t number = 1; number <= count; ++number) {
            // Gaps are skipped and the numbers kept: a count of 3 with keys 1 and 3 stored gives
            // entries 1 and 3. A count of 0 or less gives none.
            if (const auto value = stored(numberedName(entry, number)))
                found.emplace_back(number, *value);
        }
        return found;
    }

    void write(const SettingChanges& changes) override
    {
        // Counted once per call, however many changes it carries.
        ++writeCount;
        // Changes are applied in order, so the last one for a key stays.
        for (const SettingChanges::Change& change : changes.changes()) {
            const SettingEntry& entry = settingEntry(change.key);
            switch (entry.type) {
            case SettingType::Text:
                keys[std::string(entry.name)] = change.text;
                break;
            case SettingType::Integer:
                keys[std::string(entry.name)] =
                    std::to_string(integerAsWritten(entry, change.integer));
                break;
            case SettingType::Twips:
                // The cast drops the fraction, so 120.9 is stored as "120"; std::to_string of the
                // double itself would give "120.900000".
                keys[std::string(entry.name)] = std::to_string(std::int64_t(change.twips));
                break;
            case SettingType::Family:
                // The family's count is not touched: entries() finds this text only if the stored
                // count reaches its number.
                keys[numberedName(entry, change.number)] = change.text;
                break;
            }
        }
    }
    using SettingsStore::write;
};

} // namespace core_test
