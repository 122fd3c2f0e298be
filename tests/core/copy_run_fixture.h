#pragma once

// A copy engine on the edition's own copy system over a real folder tree:
// src, out, bak and log below a test folder of its own, the engine bound to
// src with its log in log/, and a clock that tests set. The rules of a
// copy run are tested once, over this fixture, on both editions; a test of
// one system's own behaviour (Linux permissions, Windows attributes) uses it
// from that edition's test folder.

#include "core/edition_copy_system.h"

#include "engine/copy_engine.h"
#include "engine/copy_progress.h"
#include "engine/copy_system.h"
#include "engine/copy_temporaries.h"
#include "engine/local_clock.h"
#include "engine/local_time.h"
#include "engine/name_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef _WIN32
#include "windows/windows_test_files.h"
#else
#include "core/temporary_tree.h"

#include <fstream>
#include <sstream>
#include <system_error>
#endif

namespace core_test
{

#ifdef _WIN32
// Reached through the same W functions and extended paths as the program
// itself (folders beyond MAX_PATH, names outside the ANSI code page).
using TestFolder = windows_test::TestFolder;
#else
// A fresh folder of its own under the temporary folder, removed with all it
// holds at the end.
class TestFolder
{
public:
    const std::filesystem::path& path() const { return m_tree.root(); }
    // A folder in it (made).
    std::filesystem::path folder(const std::filesystem::path& relative) const
    {
        const std::filesystem::path made = path() / relative;
        std::filesystem::create_directories(made);
        return made;
    }
    // A file in it with this content (and the folders it is in).
    std::filesystem::path file(const std::filesystem::path& relative,
                               std::string_view content) const
    {
        if (relative.has_parent_path())
            folder(relative.parent_path());
        const std::filesystem::path made = path() / relative;
        std::ofstream(made, std::ios::binary | std::ios::trunc)
            .write(content.data(), std::streamsize(content.size()));
        return made;
    }

private:
    TemporaryTree m_tree;
};
#endif

// Remembers how far the copy said it got.
class RecordedProgress final : public CopyProgress
{
public:
    void copied(std::uint64_t bytesSoFar) override { last = bytesSoFar; }
    std::uint64_t last = 0;
};

// The edition's copy system with the test's clock in place of the
// system's.
class ClockedCopySystem final : public CopySystem, private LocalClock
{
public:
    ClockedCopySystem(CopySystem& edition, std::function<LocalTime()> clock)
        : m_edition(edition), m_clock(std::move(clock))
    {
    }
    CopyFileSystem& files() override { return m_edition.files(); }
    LocalClock& clock() override { return *this; }
    ErrorLogFile& errorLog() override { return m_edition.errorLog(); }
    SystemErrorTexts& errorTexts() override { return m_edition.errorTexts(); }

private:
    LocalTime now() const override { return m_clock(); }

    CopySystem& m_edition;
    std::function<LocalTime()> m_clock;
};

class CopyRunTest : public ::testing::Test
{
protected:
    CopyRunTest()
    {
        for (const char* name : {"src", "out", "bak", "log"})
            folder.folder(name);
        engine.setSourceFolder(source);
        engine.setErrorLogPath(log);
    }

    // Binds out to "dxf" as the only destination, with another source
    // folder and destination where given.
    void configure(const std::filesystem::path& sourceFolder,
                   const std::filesystem::path& destination)
    {
        source = sourceFolder;
        out = destination;
        engine.clearDestinations();
        engine.setSourceFolder(source);
        engine.addDestination(out, "dxf");
    }

    // A path below the test folder, its parts given as UTF-8 with "/"
    // between them, joined as the run joins a folder and a name.
    std::filesystem::path path(std::string_view relative) const
    {
        std::filesystem::path joined = folder.path();
        while (!relative.empty()) {
            const std::size_t slash = relative.find('/');
            joined = joinedPath(joined, pathOfText(relative.substr(0, slash)));
            relative =
                slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
        }
        return joined;
    }
    static std::string text(const std::filesystem::path& path) { return textOfPath(path); }

    // The file's data, or "<missing>".
    static std::string contentOf(const std::filesystem::path& file)
    {
#ifdef _WIN32
        return windows_test::readFile(file).value_or("<missing>");
#else
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return "<missing>";
        std::ostringstream data;
        data << in.rdbuf();
        return data.str();
#endif
    }
    // A file named name (UTF-8) in the folder below the test folder.
    void writeIn(std::string_view folderName, std::string_view name, std::string_view data) const
    {
        const std::filesystem::path file = path(folderName) / pathOfText(name);
#ifdef _WIN32
        windows_test::writeFile(file, data);
#else
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(out) << file;
        out.write(data.data(), std::streamsize(data.size()));
        ASSERT_TRUE(out.flush()) << file;
#endif
    }
    std::string readIn(std::string_view folderName, std::string_view name) const
    {
        return contentOf(path(folderName) / pathOfText(name));
    }
    // Whether the name names anything there (a dangling link too).
    bool existsIn(std::string_view folderName, std::string_view name) const
    {
        std::error_code error;
        return std::filesystem::exists(
            std::filesystem::symlink_status(path(folderName) / pathOfText(name), error));
    }
    // The names (UTF-8) in a folder, hidden ones included, sorted; none
    // for no folder. entriesIn: of a folder below the test folder.
    static std::vector<std::string> entriesOf(const std::filesystem::path& folderPath)
    {
        std::vector<std::string> found;
#ifdef _WIN32
        for (const std::wstring& name : windows_test::namesIn(folderPath))
            found.push_back(textOfPath(name));
#else
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folderPath, error))
            found.push_back(textOfPath(entry.path().filename()));
#endif
        std::sort(found.begin(), found.end());
        return found;
    }
    std::vector<std::string> entriesIn(std::string_view folderName) const
    {
        return entriesOf(path(folderName));
    }
    // No file lost: the source is either still in the source folder with
    // its data, or has that data in every folder the run reports as
    // reached.
    void expectNotLost(std::string_view name, std::string_view data,
                       const std::vector<std::filesystem::path>& reached) const
    {
        if (existsIn("src", name)) {
            EXPECT_EQ(readIn("src", name), data) << "source changed: " << name;
            return;
        }
        for (const std::filesystem::path& into : reached)
            EXPECT_EQ(contentOf(into / pathOfText(name)), data)
                << "lost: " << name << " in " << text(into);
    }
    // Temporary files that a copy left behind in a folder.
    static std::vector<std::string> leftovers(const std::filesystem::path& folderPath)
    {
        std::vector<std::string> found = entriesOf(folderPath);
        std::erase_if(found, [](const std::string& name) { return !isCopyTemporaryName(name); });
        return found;
    }
    std::string logText() const
    {
        return contentOf(log);
    }

    TestFolder folder;
    std::filesystem::path source = path("src");
    std::filesystem::path out = path("out");
    std::filesystem::path log = path("log/LogError.ini");
    // 17 December 2024, 09:05.
    LocalTime now{2024, 12, 17, 9, 5, 1734426300000};
    // What the engine's clock answers: now, unless a test sets another.
    std::function<LocalTime()> clock = [this] { return now; };
    EditionCopySystem system;
    ClockedCopySystem clockedSystem{system, [this] { return clock(); }};
    CopyEngine engine{clockedSystem};
};

// The same with out bound to "dxf" from the start.
class DxfCopyRunTest : public CopyRunTest
{
protected:
    DxfCopyRunTest() { configure(source, out); }
};

} // namespace core_test
