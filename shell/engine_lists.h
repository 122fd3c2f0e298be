#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The copy engine's two lists as the settings and the window keep them:
// the extensions to move and the destination folders bound to them. The
// names and meanings are the copy engine's (engine/copy_engine.h):
// positions count from 1, a read beyond the list gives an empty value, a
// find gives 0 for no match and compares ignoring letter case.
class EngineLists
{
public:
    virtual ~EngineLists() = default;

    virtual std::int32_t extensionCount() const = 0;
    virtual std::string extension(std::int32_t position) const = 0;
    virtual void clearExtensions() = 0;
    virtual std::int32_t addExtension(const std::string& extension) = 0;
    virtual std::int32_t removeExtension(std::int32_t position) = 0;
    virtual std::int32_t findExtension(const std::string& extension) const = 0;

    virtual std::int32_t destinationCount() const = 0;
    virtual std::filesystem::path destinationFolder(std::int32_t position) const = 0;
    virtual std::string destinationExtension(std::int32_t position) const = 0;
    // How the window lists a destination: "folder/*.extension".
    virtual std::filesystem::path destinationPattern(std::int32_t position) const = 0;
    virtual void clearDestinations() = 0;
    virtual std::int32_t addDestination(const std::filesystem::path& folder,
                                        const std::string& extension) = 0;
    virtual std::int32_t removeDestination(std::int32_t position) = 0;
    virtual std::int32_t findDestination(const std::filesystem::path& folder,
                                         const std::string& extension) const = 0;
};
