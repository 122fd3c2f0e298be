#pragma once

// A copy engine on the Windows copy system and a test folder of its own,
// with a source folder, a destination for "*.dxf" and the log in the test
// folder.

#include "windows_test_files.h"

#include "engine/copy_engine.h"
#include "engine/copy_progress.h"
#include "platform/windows/windows_copy_system.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace windows_test
{

// Remembers how far the copy said it got.
class RecordedProgress final : public CopyProgress
{
public:
    void copied(std::uint64_t bytesSoFar) override { last = bytesSoFar; }
    std::uint64_t last = 0;
};

class CopyRunTest : public ::testing::Test
{
protected:
    CopyRunTest() { configure(folder.folder(L"src"), folder.folder(L"out")); }

    void configure(const std::filesystem::path& sourceFolder,
                   const std::filesystem::path& destination)
    {
        source = sourceFolder;
        out = destination;
        engine.clearDestinations();
        engine.setSourceFolder(source);
        engine.addDestination(out, "dxf");
        engine.setErrorLogPath(log);
    }

    TestFolder folder;
    std::filesystem::path log = folder.path() / L"LogError.ini";
    std::filesystem::path source;
    std::filesystem::path out;
    WindowsCopySystem system;
    CopyEngine engine{system};
};

} // namespace windows_test
