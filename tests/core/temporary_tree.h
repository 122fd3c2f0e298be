#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace core_test
{

// A temporary folder tree, removed at the end.
class TemporaryTree
{
public:
    TemporaryTree()
    {
        std::random_device random;
        m_root = std::filesystem::temp_directory_path() /
                 ("pelorix-core-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(m_root);
    }
    ~TemporaryTree()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    TemporaryTree(const TemporaryTree&) = delete;
    TemporaryTree& operator=(const TemporaryTree&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    // A folder below the root, made when missing.
    std::filesystem::path folder(const std::string& name) const
    {
        const std::filesystem::path path = m_root / name;
        std::filesystem::create_directories(path);
        return path;
    }
    // A file of that name in folder, holding its own name.
    std::filesystem::path file(const std::string& folderName, const std::string& name) const
    {
        const std::filesystem::path path = folder(folderName) / name;
        std::ofstream(path, std::ios::binary) << name;
        return path;
    }
    // The names in a folder below the root, sorted; none for no folder.
    std::vector<std::string> names(const std::string& folderName) const
    {
        std::vector<std::string> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(m_root / folderName, error))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    // Empties a folder below the root.
    void empty(const std::string& folderName) const
    {
        std::error_code error;
        std::filesystem::remove_all(m_root / folderName, error);
        folder(folderName);
    }

private:
    std::filesystem::path m_root;
};

} // namespace core_test
