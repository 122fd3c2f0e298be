#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// One entry of any engine list: a plain record without checks.
class ListRecord
{
public:
    const std::filesystem::path& folder() const { return m_folder; }
    void setFolder(const std::filesystem::path& folder) { m_folder = folder; }
    const std::filesystem::path& file() const { return m_file; }
    void setFile(const std::filesystem::path& file) { m_file = file; }
    const std::string& extension() const { return m_extension; }
    void setExtension(const std::string& extension) { m_extension = extension; }
    bool toDelete() const { return m_toDelete; }
    void setToDelete(bool toDelete) { m_toDelete = toDelete; }
    std::int32_t failureMark() const { return m_failureMark; }
    void setFailureMark(std::int32_t failureMark) { m_failureMark = failureMark; }
    // The error list's two texts: the entry its positions read and write,
    // and the failure a copy run recorded, which the reports read.
    const std::string& entry() const { return m_entry; }
    void setEntry(const std::string& entry) { m_entry = entry; }
    const std::string& failure() const { return m_failure; }
    void setFailure(const std::string& failure) { m_failure = failure; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_file;
    std::string m_extension;
    bool m_toDelete = false;
    std::int32_t m_failureMark = 0;
    std::string m_entry;
    std::string m_failure;
};
