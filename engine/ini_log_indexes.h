#pragma once

#include "engine/file_identity.h"
#include "engine/ini_sections.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

// The section indexes of the error log files one writer writes, one per
// path, each kept while its file is in the state the writer's own last
// write left it in: a write then reads and moves only the section it
// changes. A file in another state (someone else wrote it, or it was
// replaced) is indexed afresh, and a write that failed drops its file's
// index.
class IniLogIndexes
{
public:
    explicit IniLogIndexes(IniRules rules) : m_rules(rules) {}

    // Writes key=value into [section] of the log file open as file, found
    // at path in the state now, size bytes long; the texts are escaped here
    // (engine/name_escaping.h: a key, a value). stateAfter answers the
    // file's state once it is written (0 or the error). 0 or the error.
    int write(const std::filesystem::path& path, IniFileAccess& file, const FileIdentity& now,
              std::int64_t size, std::string_view section, std::string_view key,
              std::string_view value, const std::function<int(FileIdentity&)>& stateAfter);
    // The write into path failed after all (its file's close reported an
    // error): the file is indexed afresh next time.
    void forget(const std::filesystem::path& path);

private:
    struct FileIndex {
        FileIdentity state;
        IniSectionIndex sections;
    };

    IniRules m_rules;
    // By the path as the system spells it.
    std::map<std::filesystem::path::string_type, FileIndex> m_byPath;
};
