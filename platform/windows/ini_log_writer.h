#pragma once

#include "engine/ini_log_indexes.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace platform
{

// Writes key=value into [section] of the error log's file, the file a user
// opens in Notepad, by the Windows edition's rules of IniSectionIndex
// (kWindowsLogRules, engine/ini_sections.h). The text is UTF-8, the
// process's code page by its manifest, so these are the bytes the system's
// own profile functions would write. The file is created when it is
// missing (and its folders with it), and the texts are escaped as
// engine/name_escaping.h says (a key, a value). Each file's index is kept
// while the file has the state (size, last write) the last write left it
// with (IniLogIndexes).
class IniLogWriter
{
public:
    IniLogWriter();

    // path: extended (extended_path.h); texts UTF-8. 0, or why the write
    // failed: the system's code, or OwnError::SymbolicLink or
    // NotRegularFile for a log that is no regular file.
    DWORD write(const std::wstring& path, std::string_view section, std::string_view key,
                std::string_view value);

private:
    IniLogIndexes m_indexes;
};

// Makes folder (extended) and the folders above it that are missing; 0 or
// the error.
DWORD makeFolders(const std::wstring& folder);

} // namespace platform
