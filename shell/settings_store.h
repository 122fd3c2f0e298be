#pragma once

// The per-user settings as the portable core reads and writes them: every
// key of the table in shell/settings_schema.h, read as the table reads it.
// Each system keeps them in a store of its own behind this interface.

#include "shell/settings_schema.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// New values for several keys, stored with one write in the order given;
// each value as the table writes its key.
class SettingChanges
{
public:
    struct Change {
        Setting key;
        // A family's entry number; 0 for any other key.
        std::int32_t number = 0;
        // The value in the member the key's type names (the text of a
        // family's entry).
        std::string text;
        std::int32_t integer = 0;
        double twips = 0;
    };

    SettingChanges& text(Setting key, std::string text)
    {
        m_changes.push_back({key, 0, std::move(text), 0, 0});
        return *this;
    }
    SettingChanges& integer(Setting key, std::int32_t value)
    {
        m_changes.push_back({key, 0, {}, value, 0});
        return *this;
    }
    SettingChanges& twips(Setting key, double twips)
    {
        m_changes.push_back({key, 0, {}, 0, twips});
        return *this;
    }
    SettingChanges& entry(Setting family, std::int32_t number, std::string text)
    {
        m_changes.push_back({family, number, std::move(text), 0, 0});
        return *this;
    }

    const std::vector<Change>& changes() const { return m_changes; }

private:
    std::vector<Change> m_changes;
};

// Texts are the stored text as bytes: UTF-8, except that a folder name that
// is not valid UTF-8 keeps its bytes as the system gave them.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    // Each key read as the table reads it.
    virtual std::string text(Setting key) const = 0;
    virtual std::int32_t integer(Setting key) const = 0;
    virtual double twips(Setting key) const = 0;
    // The entries of a family present from 1 to the number its count key
    // holds, in numeric order.
    virtual std::vector<std::pair<std::int32_t, std::string>> entries(Setting family) const = 0;

    virtual void write(const SettingChanges& changes) = 0;
    void write(Setting key, std::string text)
    {
        write(SettingChanges().text(key, std::move(text)));
    }
    void write(Setting key, std::int32_t value) { write(SettingChanges().integer(key, value)); }
};

// A folder as a stored text and back, without loss: on a system whose names
// are bytes the bytes themselves, elsewhere the name in UTF-8.
inline std::filesystem::path storedPath(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}
inline std::string storedText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
