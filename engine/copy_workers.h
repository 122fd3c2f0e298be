#pragma once

#include "engine/copy_batch.h"
#include "engine/run_state.h"
#include "engine/system_error.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <vector>

class CopyPlan;
class HeldSource;
class RunProgressBoard;
struct CopyRange;

// What became of one planned destination copy.
enum class CopyState : std::uint8_t {
    NotMade,      // the file was left for later before it, or not ready
    LeftForLater, // a writer came during the copy: the file waits for a later run
    BackupFailed, // its file's backup copy failed (RunFile::backupError)
    Landed,
    Failed,
};
struct CopyOutcome {
    CopyState state = CopyState::NotMade;
    SystemError error; // why it failed
};

// A copy that landed, in the order the batch was told of it (the order of
// its flush results): a file's backup copy, or the planned copy at index.
struct LandedCopy {
    std::int32_t file;
    bool backup;
    std::size_t index;
};

// The copying part of one copy run: every planned copy made on the plan's
// workers, one thread per destination folder (the run's own thread among
// them), and, with the backup on, the backup copies on one more, each
// file's once, before any of its destination copies. What each copy came
// to is kept for the run's thread to record in the order of the plan.
class CopyWorkers
{
public:
    // backupFolder: where backup copies go; nullptr when the backup is off.
    CopyWorkers(RunState& run, CopyBatch& batch, const CopyPlan& plan, RunProgressBoard& progress,
                const std::vector<std::filesystem::path>& destinationFolders,
                const std::filesystem::path* backupFolder);

    // Makes every copy; returns once all threads have ended.
    void run();

    // By index of the plan's copies.
    const std::vector<CopyOutcome>& outcomes() const { return m_outcomes; }
    const std::vector<LandedCopy>& landed() const { return m_landed; }

private:
    void copyBackups();
    BackupState backUp(std::int32_t file);
    // After an exception on the backup thread: no copy waits for ever.
    void abandonBackups();
    BackupState waitForBackup(std::int32_t file);
    void makeCopies(const std::vector<CopyRange>& ranges);
    void makeCopy(std::size_t index);
    // Copies the held file into folder; refused when no folder is set.
    CopyResult copyInto(std::int32_t file, const HeldSource& hold,
                        const std::filesystem::path& folder);
    void noteStarted(std::int32_t file, const HeldSource& hold);
    void noteLanded(const LandedCopy& landed, const std::filesystem::path& folder,
                    const CopyResult& copied);

    RunState& m_run;
    CopyBatch& m_batch;
    const CopyPlan& m_plan;
    RunProgressBoard& m_progress;
    const std::vector<std::filesystem::path>& m_destinationFolders;
    const std::filesystem::path* m_backupFolder;
    std::vector<CopyOutcome> m_outcomes;
    // The batch's order of landed copies is this list's: both are written
    // under one lock.
    std::mutex m_landedLock;
    std::vector<LandedCopy> m_landed;
};
