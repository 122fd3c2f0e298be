/*
 * Turns journal records into display rows in the chosen language and keeps the window's set of
 * them. The result decides which of a record's paths and reasons fill a row. The model holds the
 * records, language and filter as its source and derives the rows from them again whenever one is
 * set anew. Row numbers therefore refer to the filtered, newest-first list, not to the records.
 */
#include "activity/activity_rows.h"

#include "activity/activity_texts.h"
#include "engine/name_text.h"
#include "window/display_path.h"

#include <algorithm>
#include <utility>

namespace
{

// "2027-01-04T09:05:12+01:00" shown as "2027-01-04 09:05:12"; a time of
// another form as it is.
std::string shownTime(const std::string& time)
{
    // The first 19 characters reach to the seconds; the UTC offset after them is not shown.
    if (time.size() < 19 || time[10] != 'T')
        return time;
    std::string shown = time.substr(0, 19);
    shown[10] = ' ';
    return shown;
}

std::filesystem::path folderOf(const std::string& path)
{
    return pathOfText(path).parent_path();
}

void addFolder(ActivityRow& row, const std::string& path, std::string_view mark = {})
{
    const std::filesystem::path folder = folderOf(path);
    // Only the first folder that is not empty is kept, as a row can open just one.
    if (row.folder.empty())
        row.folder = folder;
    if (!row.where.empty())
        row.where += ", ";
    row.where += displayPath(folder);
    row.where += mark;
}

void addReason(ActivityRow& row, const std::string& reason)
{
    // Copies that fail for the same reason show it once. The test looks for the text anywhere in
    // why, so a reason contained in a longer one is left out too.
    if (reason.empty() || row.why.find(reason) != std::string::npos)
        return;
    if (!row.why.empty())
        row.why += "; ";
    row.why += reason;
}

} // namespace

ActivityRow activityRow(const ActivityRecord& record, Language language)
{
    ActivityRow row;
    row.time = shownTime(record.time);
    row.file = displayPath(pathOfText(record.source).filename());
    row.result = resultText(record.result, language);
    row.problem = record.result != ActivityResult::Moved;
    switch (record.result) {
    case ActivityResult::Moved:
    case ActivityResult::CopiedNotDeleted:
        for (const std::string& reached : record.reached)
            addFolder(row, reached);
        if (!record.backup.empty())
            addFolder(row, record.backup, texts::of(TextId::BackupCopyMark, language));
        addReason(row, record.deleteError);
        break;
    case ActivityResult::NotCopied:
        for (const FailedCopy& failed : record.failed) {
            addFolder(row, failed.path,
                      failed.backup ? texts::of(TextId::BackupCopyMark, language) : "");
            addReason(row, failed.reason);
        }
        break;
    case ActivityResult::Waiting:
        // Nothing was copied, so the folder shown and opened is the one the file still lies in.
        addFolder(row, record.source);
        row.why = waitReasonText(record.wait, language);
        break;
    }
    return row;
}

std::vector<ActivityRow> activityRows(const std::vector<ActivityRecord>& records, Language language,
                                      bool problemsOnly)
{
    std::vector<ActivityRow> rows;
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (problemsOnly && record->result == ActivityResult::Moved)
            continue;
        rows.push_back(activityRow(*record, language));
    }
    return rows;
}

bool ActivityWindowModel::reload(std::vector<ActivityRecord> records)
{
    // Equal records leave the rows untouched, so a reload without news costs no rebuild.
    if (records == m_records)
        return false;
    m_records = std::move(records);
    build();
    return true;
}

void ActivityWindowModel::setLanguage(Language language)
{
    m_language = language;
    build();
}

void ActivityWindowModel::setProblemsOnly(bool problemsOnly)
{
    m_problemsOnly = problemsOnly;
    build();
}

std::filesystem::path ActivityWindowModel::folderToOpen(std::size_t row) const
{
    // A row number may be out of date after a rebuild, so one past the end gives an empty path.
    return row < m_rows.size() ? m_rows[row].folder : std::filesystem::path();
}

// Must run after any change to the records, language or filter. It replaces the rows, so
// references to single rows do not outlast it.
void ActivityWindowModel::build()
{
    m_rows = activityRows(m_records, m_language, m_problemsOnly);
}
