#include "engine/ini_log_indexes.h"

#include "engine/name_escaping.h"

int IniLogIndexes::write(const std::filesystem::path& path, IniFileAccess& file,
                         const FileIdentity& now, std::int64_t size, std::string_view section,
                         std::string_view key, std::string_view value,
                         const std::function<int(FileIdentity&)>& stateAfter)
{
    auto entry = m_byPath.find(path.native());
    if (entry == m_byPath.end())
        entry = m_byPath.emplace(path.native(), FileIndex{{}, IniSectionIndex(m_rules)}).first;
    FileIndex& index = entry->second;
    int error = 0;
    if (!(index.state == now))
        error = index.sections.rebuild(file, size);
    if (error == 0)
        error = index.sections.write(file, size, escapedLogText(section, LogTextPart::Value),
                                     escapedLogText(key, LogTextPart::Key),
                                     escapedLogText(value, LogTextPart::Value));
    if (error == 0)
        error = stateAfter(index.state);
    if (error != 0)
        m_byPath.erase(entry);
    return error;
}

void IniLogIndexes::forget(const std::filesystem::path& path)
{
    m_byPath.erase(path.native());
}
