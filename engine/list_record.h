#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// One entry of any engine list: a plain record without checks.
//
// A run lists up to hundreds of thousands of files, each with the record
// of a list kept after the run: so the folder, the same for every file of
// a run, is kept once and shared (a path of several parts costs a few
// hundred bytes), and the two texts only error entries have are kept
// apart, made when first set.
class ListRecord
{
public:
    ListRecord() = default;
    ListRecord(const ListRecord& other);
    ListRecord& operator=(const ListRecord& other);
    ListRecord(ListRecord&&) noexcept = default;
    ListRecord& operator=(ListRecord&&) noexcept = default;
    ~ListRecord() = default;

    const std::filesystem::path& folder() const;
    void setFolder(const std::filesystem::path& folder);
    // The same folder as other's, kept once for both.
    void shareFolder(const ListRecord& other) { m_folder = other.m_folder; }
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
    const std::string& entry() const;
    void setEntry(const std::string& entry) { texts().entry = entry; }
    const std::string& failure() const;
    void setFailure(const std::string& failure) { texts().failure = failure; }

private:
    struct Texts {
        std::string entry;
        std::string failure;
    };
    Texts& texts();

    std::shared_ptr<const std::filesystem::path> m_folder; // null: no folder
    std::filesystem::path m_file;
    std::string m_extension;
    std::int32_t m_failureMark = 0;
    bool m_toDelete = false;
    std::unique_ptr<Texts> m_texts; // null: both empty
};
