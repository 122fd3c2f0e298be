/*
 * Turns runs of records into lines of a file pair and reads the newest back. Writing encodes
 * first, then asks for the file's end, because the size decides whether the file is moved aside
 * and the last byte decides whether a newline goes in front. Reading decodes the current file and
 * turns to the older one only when more records are needed. Both keep no state between calls
 * beyond the files themselves.
 */
#include "activity/activity_journal.h"

#include "activity/activity_json.h"
#include "engine/name_text.h"

#include <algorithm>
#include <iterator>
#include <utility>

ActivityJournal::ActivityJournal(JournalFiles& files, std::filesystem::path folder,
                                 std::uint64_t bound)
    : m_files(files), m_folder(std::move(folder)), m_bound(bound)
{
}

std::filesystem::path ActivityJournal::currentPath() const
{
    return joinedPath(m_folder, "activity.jsonl");
}

std::filesystem::path ActivityJournal::olderPath() const
{
    return joinedPath(m_folder, "activity.1.jsonl");
}

ActivityJournal::Written ActivityJournal::append(const std::vector<ActivityRecord>& records)
{
    const std::filesystem::path path = currentPath();
    if (records.empty())
        return {{}, path};
    std::string lines;
    for (const ActivityRecord& record : records)
        lines += encodedRecord(record);

    JournalFiles::End end = m_files.end(path);
    if (end.error.failed() && end.error.namesNothing()) {
        if (const SystemError made = m_files.makeFolders(m_folder); made.failed())
            return {made, path};
        // Replaces the failed answer, so the bound and newline checks below work on a fresh state
        // for the new file.
        end = {};
    } else if (end.error.failed()) {
        return {end.error, path};
    }
    // With a bound of 100, a file of 80 and 30 new bytes make 110 and the file is moved; exactly
    // 100 stays. An empty file is not moved, so an oversized run does not replace the older
    // generation with nothing.
    if (end.size > 0 && end.size + lines.size() > m_bound) {
        if (const SystemError moved = m_files.replace(path, olderPath()); moved.failed())
            return {moved, path};
        end = {};
    }
    // A line that a kill cut short is closed, so that the first record
    // does not join it.
    if (!end.endsLine)
        lines.insert(lines.begin(), '\n');
    return {m_files.append(path, lines), path};
}

std::vector<ActivityRecord> ActivityJournal::readLast(std::size_t n,
                                                      std::optional<Unreadable>* unreadable)
{
    std::vector<ActivityRecord> records;
    if (n == 0)
        return records;
    const auto readRecords = [&](const std::filesystem::path& path) {
        JournalFiles::Contents contents = m_files.read(path);
        // Keeps the first failure, so trouble with the current file is not overwritten by trouble
        // with the older one.
        if (contents.error.failed() && !contents.error.namesNothing() && unreadable && !*unreadable)
            *unreadable = Unreadable{contents.error, path};
        return decodedRecords(contents.bytes);
    };
    records = readRecords(currentPath());
    if (records.size() < n) {
        std::vector<ActivityRecord> older = readRecords(olderPath());
        records.insert(records.begin(), std::make_move_iterator(older.begin()),
                       std::make_move_iterator(older.end()));
    }
    // With 5 records and n 3 the first 2 go, which are the oldest.
    if (records.size() > n)
        records.erase(records.begin(), records.end() - std::ptrdiff_t(n));
    return records;
}
