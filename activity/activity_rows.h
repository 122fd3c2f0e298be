#pragma once

#include "activity/activity_record.h"
#include "window/texts.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// What the activity table and the activity window show of a record.
struct ActivityRow {
    std::string time;   // local time, "2027-01-04 09:05:12"
    std::string file;   // the source file's name
    std::string result; // what became of it
    // Where it went (the destination folders, the backup marked), where a
    // failed copy should have gone, or the folder a waiting file waits in;
    // ", " between folders.
    std::string where;
    std::string why;      // the system's reasons, or why it waits
    bool problem = false; // not copied, not deleted, or waiting
    // What "open the destination folder" opens: the first folder of where.
    std::filesystem::path folder;
};

ActivityRow activityRow(const ActivityRecord& record, Language language);

// The records as the journal holds them (oldest first) as rows, newest
// first; with problemsOnly only the files that failed or wait.
std::vector<ActivityRow> activityRows(const std::vector<ActivityRecord>& records, Language language,
                                      bool problemsOnly);

// The activity window's rows and what its commands act on; the window
// reads the journal again when it changes and hands the records here.
class ActivityWindowModel
{
public:
    // The records read anew; true when the rows changed, so the window
    // only redraws then.
    bool reload(std::vector<ActivityRecord> records);
    void setLanguage(Language language);
    void setProblemsOnly(bool problemsOnly);
    bool problemsOnly() const { return m_problemsOnly; }

    const std::vector<ActivityRow>& rows() const { return m_rows; }
    // The folder to open for row (0 the newest shown); empty beyond the
    // rows.
    std::filesystem::path folderToOpen(std::size_t row) const;

private:
    void build();

    std::vector<ActivityRecord> m_records;
    Language m_language = Language::None;
    bool m_problemsOnly = false;
    std::vector<ActivityRow> m_rows;
};
