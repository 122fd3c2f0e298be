#pragma once

#include "engine/system_error.h"

#include <filesystem>
#include <string>

// The error log's file: a sectioned text file of key=value lines. What goes
// into it (sections, stamps, keys, values) is the engine's; the file keeps
// each key once per section and never breaks a line (name_escaping.h).
class ErrorLogFile
{
public:
    virtual ~ErrorLogFile() = default;
    // Where the log goes unless its owner sets another path; asked at the
    // start of every run.
    virtual std::filesystem::path defaultPath() = 0;
    // Writes key=value into [section] of the file at path (UTF-8 texts, the
    // key a path's text): a new section at the end of the file, a new key
    // at the end of its section, a key already there gets the new value.
    virtual SystemError write(const std::filesystem::path& path, const std::string& section,
                              const std::string& key, const std::string& value) = 0;
};
