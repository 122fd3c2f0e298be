#pragma once

#include "engine/ini_log_indexes.h"

#include <filesystem>
#include <string_view>

namespace platform
{

// Writes key=value into [section] of the error log's file by the rules of
// IniSectionIndex (engine/ini_sections.h): the file is created when it is
// missing (and its folder with it); a line break or other control
// character, a backslash, and in a key an "=" are written escaped (\xHH,
// \\), so no text can break the file's line structure. Each file's index
// is kept while the file has the identity the last write left it with
// (IniLogIndexes).
class IniLogWriter
{
public:
    IniLogWriter();

    // The texts as bytes (UTF-8 where the names are). Answers false when
    // the write failed; the caller may drop it.
    bool write(const std::filesystem::path& path, std::string_view section, std::string_view key,
               std::string_view value);
    // Why the last write failed (an errno value, or kErrSymbolicLink or
    // kErrNotRegularFile of platform/system_error.h for a log that is no
    // regular file); 0 after a write that succeeded.
    int error() const { return m_error; }

private:
    IniLogIndexes m_indexes;
    int m_error = 0;
};

} // namespace platform
