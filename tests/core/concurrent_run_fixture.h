#pragma once

// Whole copy runs given as tables, on the edition's own files: the files of
// a case, its destinations and backup, and what a run on one thread gives
// (what lands where, which sources stay, the failures in their order and
// the log's lines).

#include "core/copy_run_fixture.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace core_test
{

// A source file; size 0: it holds its own name.
struct Source {
    const char* name;
    std::int64_t size = 0;
};

// A recorded failure: "W" a destination copy, "B" a backup copy; copy is
// the copy's path below the case's folder.
struct Failure {
    const char* marker;
    const char* copy;
    int reason;
};

struct Landed {
    const char* folder;
    std::vector<std::string> names;
};

struct RunCase {
    const char* name;
    std::vector<Source> files;
    // Folder (below the case's folder) and extension. Folders whose names
    // start with "missing" or "nobak" are not made.
    std::vector<std::pair<const char*, const char*>> destinations;
    const char* backup; // nullptr: no backup
    // What the run on one thread gives.
    std::vector<Landed> landed;
    std::vector<std::string> sourcesLeft;
    std::vector<Failure> failures;
    // The log's lines: a section by its name ("WHERE"), a line by its path.
    std::vector<std::string> log;
};

class ConcurrentRunTest : public CopyRunTest
{
protected:
    static std::string dataOf(const Source& file)
    {
        if (file.size == 0)
            return file.name;
        std::string data(std::size_t(file.size), '\0');
        for (std::int64_t i = 0; i < file.size; ++i)
            data[std::size_t(i)] = char((i * 131 + 7) & 0xff);
        return data;
    }

    // Runs the case in a folder of its own, base below the test folder
    // (with any mounts the test made there), and compares the outcome with
    // the case's.
    void expectOutcome(const RunCase& c, const std::string& base)
    {
        const auto at = [&](const std::string& relative) { return path(base + '/' + relative); };
        // The same below the test folder, for making it.
        const auto below = [&](const std::string& relative) {
            return pathOfText(base) / pathOfText(relative);
        };
        const auto made = [](const std::string& name) {
            return !name.starts_with("missing") && !name.starts_with("nobak");
        };
        folder.folder(below("src"));
        for (const Source& file : c.files)
            folder.file(below("src") / pathOfText(file.name), dataOf(file));
        engine.clearDestinations();
        for (const auto& [into, extension] : c.destinations) {
            if (made(into))
                folder.folder(below(into));
            engine.addDestination(at(into), extension);
        }
        engine.setBackupSwitch(c.backup ? 1 : 0);
        engine.setBackupFolder(c.backup ? at(c.backup) : std::filesystem::path());
        if (c.backup && made(c.backup))
            folder.folder(below(c.backup));
        engine.setSourceFolder(at("src"));
        const std::filesystem::path logFile = at("LogError.ini");
        engine.setErrorLogPath(logFile);

        EXPECT_EQ(engine.runCopy(), std::int32_t(c.failures.size()));

        for (const Landed& landed : c.landed) {
            SCOPED_TRACE(landed.folder);
            const std::filesystem::path into = at(landed.folder);
            EXPECT_EQ(entriesOf(into), landed.names);
            for (const Source& file : c.files) {
                if (std::find(landed.names.begin(), landed.names.end(), file.name) !=
                    landed.names.end()) {
                    EXPECT_EQ(contentOf(into / pathOfText(file.name)), dataOf(file)) << file.name;
                }
            }
        }
        EXPECT_EQ(entriesOf(at("src")), c.sourcesLeft);
        std::string report;
        for (const Failure& failure : c.failures)
            report += '\n' + engine.errorText(failure.reason) + "- " + failure.marker + " - " +
                      text(at(failure.copy));
        EXPECT_EQ(engine.errorReport(), report);
        std::string lines;
        for (const std::string& line : c.log)
            lines += (line.find('/') != std::string::npos ? text(at(line)) + "=wasn't copy"
                                                          : '[' + line + " - 17.12.2024 09:05]") +
                     kLogLineEnd;
        EXPECT_EQ(c.log.empty() ? std::string() : contentOf(logFile), lines);
    }
};

} // namespace core_test
