#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

namespace platform
{

// Writes key=value into [section] of a sectioned text file (UTF-8), as the
// program's error log needs it, in the very format of the Linux edition
// (platform/linux/ini_log_writer.h), so that one log reads the same
// wherever it was written:
// - the file is created when it is missing (and its folders with it);
// - a new section goes to the end of the file, a new key to the end of its
//   section, and a key already in that section gets the new value;
// - section names match without regard to case, keys exactly;
// - the texts are written as engine/name_escaping.h says (a key, a value),
//   so no text can break the file's line structure;
// - lines end in "\n" alone, as the Linux edition writes them.
//
// The writer reads a file once to index its sections; its later writes
// touch only the section they change and what follows it, as long as no
// one else changed the file in between.
class IniLogWriter
{
public:
    IniLogWriter();
    ~IniLogWriter();
    IniLogWriter(const IniLogWriter&) = delete;
    IniLogWriter& operator=(const IniLogWriter&) = delete;

    // path: extended (extended_path.h); texts UTF-8. 0, or why the write
    // failed: the system's code, or OwnError::SymbolicLink or
    // NotRegularFile for a log that is no regular file.
    DWORD write(const std::wstring& path, std::string_view section, std::string_view key,
                std::string_view value);

private:
    struct Indexes;
    std::unique_ptr<Indexes> m_indexes;
};

// Makes folder (extended) and the folders above it that are missing; 0 or
// the error.
DWORD makeFolders(const std::wstring& folder);

} // namespace platform
