/*
 * Stands in for the copy engine and for the host that makes it, both in one object. makeEngine()
 * empties the configuration and returns the object itself, so a test can set up and inspect every
 * engine through the same variable. Setters store what they are given and getters return it, and
 * both lists go through inList() and index() to turn a position into a vector index. runCopy()
 * copies nothing: it counts the call and returns a figure from outcome, and the report getters
 * read the same outcome whenever they are called.
 */
#pragma once

// The copy engine's configuration and lists in memory, with the engine's
// own rules for them (positions from 1, empty values beyond the list, finds
// that ignore letter case), and a copy run whose outcome the test sets.
// The portable test program links no copy engine; the engine's own tests
// hold its runs to their word.

#include "window/controlled_engine.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace core_test
{

// What the next copy runs give.
struct RunOutcome {
    // The value runCopy() returns; the other fields are read through their own getters.
    std::int32_t failures = 0;
    std::int32_t deletionFailures = 0;
    std::int32_t beingWritten = 0;
    std::string report;
    std::string reportAsLogged;
    int logError = 0;
    std::filesystem::path logPath = "/var/log/LogError.ini";
};

class MemoryEngine final : public ControlledEngine, public EngineHost
{
public:
    // Kept when a new engine is made, and read at the time of each call: a change after a run
    // alters what the getters say about that run.
    RunOutcome outcome;
    // The three counters add up over the life of the object; makeEngine() resets none of them.
    int runs = 0;
    int made = 0;
    int released = 0;
    // Not owned. It holds the check last set on the current engine, so a test can call it or
    // compare it with null.
    WriterCheck* writerCheck = nullptr;

    // The reference is to this same object each time, so one kept from an earlier call shows the
    // emptied configuration too.
    ControlledEngine& makeEngine() override
    {
        // A new engine: an empty configuration.
        ++made;
        m_source.clear();
        m_backup.clear();
        m_backupSwitch = 0;
        m_extensions.clear();
        m_destinations.clear();
        writerCheck = nullptr;
        return *this;
    }
    // Only counted: the configuration stays readable after the release, until the next
    // makeEngine().
    void releaseEngine() override { ++released; }

    std::filesystem::path sourceFolder() const override { return m_source; }
    void setSourceFolder(const std::filesystem::path& folder) override { m_source = folder; }
    std::filesystem::path backupFolder() const override { return m_backup; }
    void setBackupFolder(const std::filesystem::path& folder) override { m_backup = folder; }
    std::int16_t backupSwitch() const override { return m_backupSwitch; }
    void setBackupSwitch(std::int16_t enabled) override { m_backupSwitch = enabled; }

    std::int32_t extensionCount() const override { return std::int32_t(m_extensions.size()); }
    std::string extension(std::int32_t position) const override
    {
        // The range is tested before index() is used, because position 0 would become the largest
        // std::size_t and read far outside the vector.
        return inList(position, m_extensions.size()) ? m_extensions[index(position)] : "";
    }
    void clearExtensions() override { m_extensions.clear(); }
    std::int32_t addExtension(const std::string& extension) override
    {
        // Duplicates are kept. The new count is also the position of the added entry, as it goes
        // to the end.
        m_extensions.push_back(extension);
        return extensionCount();
    }
    std::int32_t removeExtension(std::int32_t position) override
    {
        // A position outside the list changes nothing and the old count comes back. Otherwise the
        // later entries move down by one: after removing 1 of 3, the former 2 is at 1.
        if (inList(position, m_extensions.size()))
            m_extensions.erase(m_extensions.begin() + index(position));
        return extensionCount();
    }
    std::int32_t findExtension(const std::string& extension) const override
    {
        // The first match wins. Index 0 is reported as position 1, which leaves 0 free to mean not
        // found.
        for (std::size_t i = 0; i < m_extensions.size(); ++i) {
            if (sameIgnoringCase(m_extensions[i], extension))
                return std::int32_t(i + 1);
        }
        return 0;
    }

    std::int32_t destinationCount() const override { return std::int32_t(m_destinations.size()); }
    std::filesystem::path destinationFolder(std::int32_t position) const override
    {
        return inList(position, m_destinations.size()) ? m_destinations[index(position)].first
                                                       : std::filesystem::path();
    }
    std::string destinationExtension(std::int32_t position) const override
    {
        return inList(position, m_destinations.size()) ? m_destinations[index(position)].second
                                                       : "";
    }
    std::filesystem::path destinationPattern(std::int32_t position) const override
    {
        return destinationFolder(position).native() + "/*." + destinationExtension(position);
    }
    void clearDestinations() override { m_destinations.clear(); }
    std::int32_t addDestination(const std::filesystem::path& folder,
                                const std::string& extension) override
    {
        m_destinations.emplace_back(folder, extension);
        return destinationCount();
    }
    std::int32_t removeDestination(std::int32_t position) override
    {
        if (inList(position, m_destinations.size()))
            m_destinations.erase(m_destinations.begin() + index(position));
        return destinationCount();
    }
    std::int32_t findDestination(const std::filesystem::path& folder,
                                 const std::string& extension) const override
    {
        // Folder and extension must both match in the same entry: "/Out" with "dxf" is found by
        // "/out" with "DXF", but not by "/out" with "txt".
        for (std::size_t i = 0; i < m_destinations.size(); ++i) {
            if (sameIgnoringCase(m_destinations[i].first.native(), folder.native()) &&
                sameIgnoringCase(m_destinations[i].second, extension))
                return std::int32_t(i + 1);
        }
        return 0;
    }

    void setWriterCheck(WriterCheck* check) override { writerCheck = check; }
    std::int32_t runCopy() override
    {
        // The writer check is not called here; a test that needs its answer calls it through
        // writerCheck.
        ++runs;
        return outcome.failures;
    }
    std::string errorReport() const override { return outcome.report; }
    std::string errorReportAsLogged() const override { return outcome.reportAsLogged; }
    std::int32_t deletionFailureCount() const override { return outcome.deletionFailures; }
    std::int32_t beingWrittenCount() const override { return outcome.beingWritten; }
    std::filesystem::path errorLogPath() const override { return outcome.logPath; }
    int logWriteError() const override { return outcome.logError; }
    std::string errorText(std::int32_t code) const override
    {
        // Every code but 0 gives the same text, with the line break at its end.
        return code == 0 ? "" : "No space left on device\n";
    }

private:
    // With two entries, positions 1 and 2 pass while 0 and 3 fail. The lower bound is needed for
    // 0, which the comparison with the size alone would let through.
    static bool inList(std::int32_t position, std::size_t size)
    {
        return position >= 1 && std::size_t(position) <= size;
    }
    // Call only after inList() has accepted the position.
    static std::size_t index(std::int32_t position) { return std::size_t(position - 1); }
    static bool sameIgnoringCase(const std::string& a, const std::string& b)
    {
        // Giving both ends makes texts of different length unequal instead of reading past the
        // shorter one. The casts are needed because std::tolower is undefined for negative char
        // values, which bytes above 127 can be.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) ==
                   std::tolower(static_cast<unsigned char>(y));
        });
    }

    std::filesystem::path m_source;
    std::filesystem::path m_backup;
    std::int16_t m_backupSwitch = 0;
    std::vector<std::string> m_extensions;
    // Folder and extension of each destination, in the order of their positions.
    std::vector<std::pair<std::filesystem::path, std::string>> m_destinations;
};

} // namespace core_test
