#pragma once

// Real folders and files of the Wine prefix (or of Windows) for the
// platform layer's tests, reached through the same W functions and
// extended paths as the program itself, so that folders beyond MAX_PATH
// and names outside the ANSI code page need nothing else.

#include "platform/windows/extended_path.h"
#include "platform/windows/unique_handle.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace windows_test
{

inline std::wstring randomDigits()
{
    std::random_device source;
    return std::to_wstring(std::uint64_t(source()) << 32 | source());
}

// The names in folder, sorted, without "." and "..".
inline std::vector<std::wstring> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const platform::UniqueFind search(
        FindFirstFileW((platform::extendedPath(folder) + L"\\*").c_str(), &found));
    if (!search.isOpen())
        return names;
    do {
        const std::wstring_view name(found.cFileName);
        if (name != L"." && name != L"..")
            names.emplace_back(name);
    } while (FindNextFileW(search.get(), &found));
    std::sort(names.begin(), names.end());
    return names;
}

// Removes folder (extended) and all it holds; read-only files too.
inline void removeTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    {
        const platform::UniqueFind search(FindFirstFileW((folder + L"\\*").c_str(), &found));
        if (search.isOpen()) {
            do {
                const std::wstring_view name(found.cFileName);
                if (name == L"." || name == L"..")
                    continue;
                const std::wstring path = folder + L"\\" + found.cFileName;
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                    !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                    removeTree(path);
                } else {
                    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileW(path.c_str());
                }
            } while (FindNextFileW(search.get(), &found));
        }
    }
    RemoveDirectoryW(folder.c_str());
}

inline bool pathExists(const std::filesystem::path& path)
{
    return GetFileAttributesW(platform::extendedPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline DWORD attributesOf(const std::filesystem::path& path)
{
    return GetFileAttributesW(platform::extendedPath(path).c_str());
}

inline void makeFolder(const std::filesystem::path& folder)
{
    ASSERT_TRUE(CreateDirectoryW(platform::extendedPath(folder).c_str(), nullptr) ||
                GetLastError() == ERROR_ALREADY_EXISTS)
        << GetLastError();
}

inline void writeFile(const std::filesystem::path& path, std::string_view content)
{
    const platform::UniqueHandle file(CreateFileW(platform::extendedPath(path).c_str(),
                                                  GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file.isOpen()) << GetLastError();
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.get(), content.data(), DWORD(content.size()), &written, nullptr));
    ASSERT_EQ(written, content.size());
}

inline std::optional<std::string> readFile(const std::filesystem::path& path)
{
    const platform::UniqueHandle file(
        CreateFileW(platform::extendedPath(path).c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    0, nullptr));
    if (!file.isOpen())
        return std::nullopt;
    std::string content;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        content.append(buffer, got);
    return content;
}

// The last write time in file ticks (100 ns since 1601).
inline std::int64_t lastWriteTicks(const std::filesystem::path& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(platform::extendedPath(path).c_str(), GetFileExInfoStandard, &data))
        return -1;
    return std::int64_t(std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32 |
                        data.ftLastWriteTime.dwLowDateTime);
}

// Sets the last write time through a handle for attributes only, which no
// program's sharing mode keeps out (a held source's neither).
inline void setLastWriteTicks(const std::filesystem::path& path, std::int64_t ticks)
{
    const platform::UniqueHandle file(
        CreateFileW(platform::extendedPath(path).c_str(), FILE_WRITE_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    0, nullptr));
    ASSERT_TRUE(file.isOpen()) << GetLastError();
    FILETIME time{DWORD(std::uint64_t(ticks) & 0xFFFFFFFF), DWORD(std::uint64_t(ticks) >> 32)};
    ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &time)) << GetLastError();
}

// A fresh folder of its own, removed with all it holds at the end: under
// the user's temporary folder, or under another parent.
class TestFolder
{
public:
    explicit TestFolder(const std::filesystem::path& parent = temporaryFolder())
        : m_path(parent / (L"pelorix-windows-" + randomDigits()))
    {
        makeFolder(m_path);
    }
    ~TestFolder() { removeTree(platform::extendedPath(m_path)); }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // A folder in it (made).
    std::filesystem::path folder(const std::filesystem::path& relative) const
    {
        std::filesystem::path made = m_path;
        for (const std::filesystem::path& part : relative) {
            made /= part;
            makeFolder(made);
        }
        return made;
    }
    // A file in it with this content (and the folders it is in).
    std::filesystem::path file(const std::filesystem::path& relative,
                               std::string_view content) const
    {
        if (relative.has_parent_path())
            folder(relative.parent_path());
        const std::filesystem::path path = m_path / relative;
        writeFile(path, content);
        return path;
    }

    static std::filesystem::path temporaryFolder()
    {
        wchar_t buffer[MAX_PATH + 1];
        const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
        return std::filesystem::path(std::wstring(buffer, length));
    }

private:
    std::filesystem::path m_path;
};

} // namespace windows_test
