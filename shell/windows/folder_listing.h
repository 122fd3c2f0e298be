#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One listing of a folder that gives no change notification: each entry's
// name with its size, times and attributes. Two listings compared tell
// which names changed in between.
class FolderListing
{
public:
    // Nothing when the folder cannot be listed (gone, unreachable).
    static std::optional<FolderListing> of(const std::filesystem::path& folder);

    // The names that are new, gone or changed in this listing against before.
    std::vector<std::wstring> changedSince(const FolderListing& before) const;

private:
    struct Entry {
        std::wstring name;
        std::uint64_t size = 0;
        std::uint64_t written = 0;
        std::uint64_t created = 0;
        std::uint32_t attributes = 0;
        bool operator==(const Entry&) const = default;
    };
    // By the name's key (shell/windows/name_case.h).
    std::map<std::wstring, Entry> m_entries;
};
