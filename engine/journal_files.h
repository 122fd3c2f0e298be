#pragma once

#include "engine/activity_time.h"
#include "engine/system_error.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// How the activity journal reaches its files and the clock; each platform
// implements it (platform/linux, platform/windows). Every call answers
// with the system's error instead of throwing.
class JournalFiles
{
public:
    virtual ~JournalFiles() = default;

    struct End {
        std::uint64_t size = 0;
        bool endsLine = true; // its last byte is "\n" (or it is empty)
        // For a file that is not there, the error that says so
        // (namesNothing).
        SystemError error;
    };
    struct Contents {
        std::string bytes; // empty for a file that is not there
        SystemError error;
    };

    // The size of the file at path and whether it ends with a line break.
    virtual End end(const std::filesystem::path& path) = 0;
    // Appends bytes to the file at path in one write, creating the file
    // (not its folder) when it is not there.
    virtual SystemError append(const std::filesystem::path& path, std::string_view bytes) = 0;
    // Makes folder and the folders above it that are missing.
    virtual SystemError makeFolders(const std::filesystem::path& folder) = 0;
    // Renames from to to, replacing a file there.
    virtual SystemError replace(const std::filesystem::path& from,
                                const std::filesystem::path& to) = 0;
    virtual Contents read(const std::filesystem::path& path) = 0;
    // The local time now, with its offset from UTC.
    virtual ActivityTime now() = 0;
};
