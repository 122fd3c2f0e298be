// The settings in the registry: string values under the key the program
// always used, every key read as the schema reads it.

#include "windows_test_files.h"

#include "shell/windows/registry_settings_store.h"

#include <gtest/gtest.h>

namespace windows_test
{
namespace
{

// The raw text of a value as stored, and its type.
std::optional<std::wstring> raw(const std::wstring& key, const wchar_t* name, DWORD* type)
{
    wchar_t data[512];
    DWORD size = sizeof data;
    // Any type is let through, so that a value stored with the wrong one shows in the caller's
    // check of type instead of looking absent. A value too long for data also comes back as
    // nullopt.
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, type, data, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // RegGetValueW counts bytes and includes the terminating null: "2" comes back as 4 bytes, and
    // 4 / 2 - 1 leaves one character.
    return std::wstring(data, size / sizeof(wchar_t) - 1);
}

void setRaw(const std::wstring& key, const wchar_t* name, const std::wstring& text)
{
    // The size is in bytes with the terminating null counted, so "0" is passed as (1 + 1) * 2 = 4.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_SZ, text.c_str(),
                              DWORD((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

// A key of the test's own, gone at the end.
class RegistryStore : public ::testing::Test
{
protected:
    // Runs after a failed assertion too, so a failing test leaves no values behind for later runs.
    ~RegistryStore() override { RegDeleteTreeW(HKEY_CURRENT_USER, kKey.c_str()); }
    void setRaw(const wchar_t* name, const std::wstring& text) const
    {
        // The namespace must be named: this method hides the free function of the same name, and
        // an unqualified call would find only the method.
        windows_test::setRaw(kKey, name, text);
    }

    // Must stay declared before store, which is built from it; members are initialised in the
    // order of their declaration.
    const std::wstring kKey = L"Software\\Pelorix tests\\" + randomDigits();
    RegistrySettingsStore store{HKEY_CURRENT_USER, kKey};
};

TEST_F(RegistryStore, AbsentKeysReadAsTheirDefaults)
{
    // Going through the table rather than a list of names brings a setting added to it under this
    // check without a change here.
    for (const SettingEntry& entry : settingsTable()) {
        SCOPED_TRACE(std::string(entry.name));
        switch (entry.type) {
        case SettingType::Text:
            EXPECT_EQ(store.text(entry.setting), "");
            break;
        case SettingType::Integer:
            EXPECT_EQ(store.integer(entry.setting), entry.def);
            break;
        case SettingType::Twips:
            EXPECT_EQ(store.twips(entry.setting), entry.def);
            break;
        case SettingType::Family:
            EXPECT_TRUE(store.entries(entry.setting).empty());
            break;
        }
    }
}

TEST_F(RegistryStore, WhatIsWrittenReadsBackAndIsStoredAsText)
{
    // The literal is split because "c" is a hexadecimal digit: joined, \xAD would go on into
    // "chod" and no longer be one byte.
    const std::string folder = "C:\\P\xC5\x99\xC3\xAD"
                               "chod \xF0\x9F\x98\x80";
    // Entry 2 is written before entry 1, so the sorted result below shows that entries() orders by
    // number, not by the order of writing.
    store.write(SettingChanges()
                    .text(Setting::SourceFolder, folder)
                    .integer(Setting::Language, 2)
                    .twips(Setting::WindowWidth, 12345.5)
                    .integer(Setting::DestinationCount, 2)
                    .entry(Setting::DestinationFolder, 2, "D:\\b")
                    .entry(Setting::DestinationFolder, 1, "D:\\a"));
    EXPECT_EQ(store.writeError(), ERROR_SUCCESS);
    EXPECT_EQ(store.text(Setting::SourceFolder), folder);
    EXPECT_EQ(store.integer(Setting::Language), 2);
    EXPECT_EQ(store.twips(Setting::WindowWidth), 12345.5);
    EXPECT_EQ(store.entries(Setting::DestinationFolder),
              (std::vector<std::pair<std::int32_t, std::string>>{{1, "D:\\a"}, {2, "D:\\b"}}));
    DWORD type = 0;
    // Read past the store, straight from the registry: a mistake made alike in writing and reading
    // would cancel out in the checks above. The UTF-8 given to the store must be stored here as
    // UTF-16.
    EXPECT_EQ(raw(kKey, L"from", &type), L"C:\\P\u0159\u00EDchod \U0001F600");
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(raw(kKey, L"hwidth", &type), L"12345.5");
    EXPECT_EQ(raw(kKey, L"language", &type), L"2");
    EXPECT_EQ(raw(kKey, L"ListDir1", &type), L"D:\\a");
}

TEST_F(RegistryStore, StoredTextsReadAsTheSchemaSays)
{
    setRaw(L"LANGUAGE", L" 3 ");
    setRaw(L"hheight", L"0");
    setRaw(L"htop", L"-12.25");
    setRaw(L"hleft", L"not a number");
    // The count limits the family: with 2, ListExtension3 is left out although it is there.
    // ListExtension01 must not pass for number 1, which ListExtension1 already holds.
    setRaw(L"ListCountExtension", L"2");
    setRaw(L"LISTEXTENSION2", L"pdf");
    setRaw(L"ListExtension1", L"dxf");
    setRaw(L"ListExtension3", L"beyond the count");
    setRaw(L"ListExtension01", L"not a number of the family");
    EXPECT_EQ(store.integer(Setting::Language), 3) << "names in any case, blanks around";
    EXPECT_EQ(store.twips(Setting::WindowHeight), 2835) << "nothing high reads as the default";
    EXPECT_EQ(store.twips(Setting::WindowTop), -12.25);
    EXPECT_EQ(store.twips(Setting::WindowLeft), 0);
    EXPECT_EQ(store.entries(Setting::Extension),
              (std::vector<std::pair<std::int32_t, std::string>>{{1, "dxf"}, {2, "pdf"}}));
}

TEST(RegistryStoreKey, TheProgramsOwnKeyUnderTheUser)
{
    const std::wstring key = RegistrySettingsStore::kSubKey;
    EXPECT_EQ(key, L"Software\\VB and VBA Program Settings\\RZ\\RZQOLM");
    DWORD type = 0;
    // This test works on the key the program really uses, so the user's value is kept first. The
    // checks up to its return are EXPECTs, which go on after a failure; an ASSERT among them would
    // leave the test before the value is put back.
    const std::optional<std::wstring> before = raw(key, L"backup", &type);
    // Writing and reading use two separate stores, so the text read back cannot come from
    // something the first one remembered.
    RegistrySettingsStore().write(Setting::BackupFolder, std::string("C:\\backup"));
    EXPECT_EQ(RegistrySettingsStore().text(Setting::BackupFolder), "C:\\backup");
    EXPECT_EQ(raw(key, L"backup", &type), L"C:\\backup");
    EXPECT_EQ(type, DWORD(REG_SZ));
    // The user's own value, as it was.
    if (before)
        setRaw(key, L"backup", *before);
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"backup");
}

} // namespace
} // namespace windows_test
