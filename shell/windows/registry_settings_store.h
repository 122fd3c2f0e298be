#pragma once

#include "shell/settings_store.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The per-user settings store of the Windows edition: string values
// (REG_SZ) under HKEY_CURRENT_USER\Software\VB and VBA Program
// Settings\RZ\RZQOLM, where the program it comes from kept them (Visual
// Basic's SaveSetting, application "RZ", section "RZQOLM"), so that its
// users keep their configuration. The same keys and texts as the Linux
// edition's RZ.ini (shell/settings_schema.h): each key read as the schema
// reads it, an absent one as its default. Value names read in any letter
// case, as the registry matches them. Texts are UTF-8 here, UTF-16 in the
// registry.
class RegistrySettingsStore final : public SettingsStore
{
public:
    // The store's own key.
    RegistrySettingsStore();
    // Another key (for tests).
    RegistrySettingsStore(HKEY root, std::wstring subKey);

    std::string text(Setting key) const override;
    std::int32_t integer(Setting key) const override;
    // Stored as the single-precision number the program has always held;
    // read with a "." or the user's own decimal separator, as Visual Basic
    // wrote it.
    double twips(Setting key) const override;
    // The entries of a family present from 1 to the number its count key
    // holds, in numeric order. Costs time in proportion to the values
    // stored, not to the count, so a damaged count cannot stall the start.
    std::vector<std::pair<std::int32_t, std::string>> entries(Setting family) const override;

    using SettingsStore::write;
    // The keys in the order given; the key is made when it is missing.
    void write(const SettingChanges& changes) override;
    // Why the last write failed (a system error code); 0 when it did not.
    LONG writeError() const { return m_writeError; }

    static constexpr const wchar_t* kSubKey = L"Software\\VB and VBA Program Settings\\RZ\\RZQOLM";

private:
    // The stored text of a value, or nullopt when it is absent (or holds
    // no text).
    std::optional<std::string> stored(std::string_view name) const;

    HKEY m_root;
    std::wstring m_subKey;
    LONG m_writeError = 0;
};
