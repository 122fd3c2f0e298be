/*
 * Runs the planned copies on several threads and keeps what became of each one. The backup thread
 * publishes a state per file, and the destination copies of that file block on it before they open
 * the source. Outcomes are written without a lock, which needs the plan's ranges to give each
 * index to one worker only. The list of landed copies is shared by all threads and is written
 * under a lock. Both kinds of copy go through the same steps: prepare the source, copy, check for
 * a writer, record.
 */
#include "engine/copy_workers.h"

#include "engine/copy_plan.h"
#include "engine/copy_progress.h"
#include "engine/held_source.h"
#include "engine/name_text.h"
#include "engine/run_progress_board.h"
#include "engine/run_threads.h"

#include <functional>

namespace
{

CopyResult refused(SystemError error)
{
    CopyResult result;
    result.error = error;
    return result;
}

// Adds what one copy writes to its file's count of bytes.
class FileBytes final : public CopyProgress
{
public:
    // Lives for one copy, while the total belongs to the file and is added to by several threads
    // at once.
    explicit FileBytes(std::atomic<std::uint64_t>& total) : m_total(total) {}
    void copied(std::uint64_t bytesSoFar) override
    {
        // Reports are running totals, so only the growth is added: reports of 100 and then 250 add
        // 100 and 150. A repeated or smaller report must stop here, as the unsigned subtraction
        // below would give 0 or wrap.
        if (bytesSoFar <= m_counted)
            return;
        m_total.fetch_add(bytesSoFar - m_counted, std::memory_order_relaxed);
        m_counted = bytesSoFar;
    }

private:
    std::atomic<std::uint64_t>& m_total;
    std::uint64_t m_counted = 0;
};

} // namespace

// The outcomes get their full size here, so the vector never moves while threads write into it.
// The arguments are kept by reference or pointer and must outlive this object.
CopyWorkers::CopyWorkers(RunState& run, CopyBatch& batch, const CopyPlan& plan,
                         RunProgressBoard& progress,
                         const std::vector<std::filesystem::path>& destinationFolders,
                         const std::filesystem::path* backupFolder)
    : m_run(run), m_batch(batch), m_plan(plan), m_progress(progress),
      m_destinationFolders(destinationFolders), m_backupFolder(backupFolder),
      m_outcomes(plan.copies().size())
{
}

void CopyWorkers::run()
{
    // The backup comes first: the others wait for it, and a task that gets
    // no thread of its own runs before the later ones.
    std::vector<std::function<void()>> tasks;
    if (m_backupFolder != nullptr) {
        tasks.emplace_back([this] {
            try {
                copyBackups();
            } catch (...) {
                // Must come before the rethrow: destination copies blocked on a file without a
                // state would otherwise never end.
                abandonBackups();
                throw;
            }
        });
    }
    // Each task holds a reference to the plan's own list, which has to stay in place until the
    // threads have ended.
    for (const std::vector<CopyRange>& ranges : m_plan.workers())
        tasks.emplace_back([this, &ranges] { makeCopies(ranges); });
    runConcurrently(tasks);
}

void CopyWorkers::copyBackups()
{
    for (std::int32_t k = 1; k <= m_run.count(); ++k) {
        // Such a file keeps the state NotYet, which is harmless because no planned copy waits for
        // it.
        if (m_plan.destinationCopiesOf(k) == 0)
            continue;
        m_run.answerGuardBreaks();
        RunFile& file = m_run.file(k);
        // backUp stores backupError before it returns, so whoever reads Failed from this atomic
        // also sees the error.
        file.backup = backUp(k);
        file.backup.notify_all();
    }
}

BackupState CopyWorkers::backUp(std::int32_t k)
{
    RunFile& file = m_run.file(k);
    if (file.waiting)
        return BackupState::LeftForLater;
    const PreparedSource source = m_run.prepare(k);
    if (source.leftForLater)
        return BackupState::LeftForLater;
    const CopyResult copied =
        source.hold ? copyInto(k, *source.hold, *m_backupFolder) : refused(source.openError);
    // Asked before the copy's own result, so a writer's arrival postpones the file whether the
    // copy succeeded or failed.
    if (RunState::writerCameDuring(source.hold.get(), copied)) {
        m_run.leaveForLater(k, Wait::SystemShowedWriter);
        return BackupState::LeftForLater;
    }
    if (!copied.ok()) {
        file.backupError = copied.error;
        return BackupState::Failed;
    }
    // Recorded before the state is published, so a file's backup stands ahead of its destination
    // copies in the landed list. The index 0 means nothing for a backup.
    noteLanded({k, true, 0}, *m_backupFolder, copied);
    return BackupState::Landed;
}

void CopyWorkers::abandonBackups()
{
    for (std::int32_t k = 1; k <= m_run.count(); ++k) {
        RunFile& file = m_run.file(k);
        BackupState notYet = BackupState::NotYet;
        // Replaces only NotYet; files whose backup already landed, failed or was postponed keep
        // that state.
        if (file.backup.compare_exchange_strong(notYet, BackupState::LeftForLater))
            file.backup.notify_all();
    }
}

BackupState CopyWorkers::waitForBackup(std::int32_t k)
{
    std::atomic<BackupState>& backup = m_run.file(k).backup;
    BackupState state = backup;
    while (state == BackupState::NotYet) {
        backup.wait(BackupState::NotYet);
        state = backup;
    }
    return state;
}

void CopyWorkers::makeCopies(const std::vector<CopyRange>& ranges)
{
    for (const CopyRange& range : ranges) {
        for (std::size_t i = range.begin; i < range.end; ++i)
            makeCopy(i);
    }
}

// Returns that leave the outcome alone mean NotMade: the file is already waiting, its backup was
// left for later, or its source is not ready.
void CopyWorkers::makeCopy(std::size_t index)
{
    const PlannedCopy& planned = m_plan.copies()[index];
    const std::int32_t k = planned.file;
    CopyOutcome& outcome = m_outcomes[index];
    m_run.answerGuardBreaks();
    if (m_run.file(k).waiting)
        return;
    if (m_backupFolder != nullptr) {
        const BackupState backup = waitForBackup(k);
        if (backup == BackupState::Failed)
            outcome.state = CopyState::BackupFailed;
        if (backup != BackupState::Landed)
            return;
    }
    const PreparedSource source = m_run.prepare(k);
    if (source.leftForLater)
        return;
    // Destinations are numbered from 1, so destination 1 takes the folder at index 0.
    const std::filesystem::path& folder =
        m_destinationFolders[std::size_t(planned.destination - 1)];
    const CopyResult copied =
        source.hold ? copyInto(k, *source.hold, folder) : refused(source.openError);
    if (RunState::writerCameDuring(source.hold.get(), copied)) {
        m_run.leaveForLater(k, Wait::SystemShowedWriter);
        outcome.state = CopyState::LeftForLater;
        return;
    }
    if (!copied.ok()) {
        outcome = {CopyState::Failed, copied.error};
        return;
    }
    outcome.state = CopyState::Landed;
    noteLanded({k, false, index}, folder, copied);
}

CopyResult CopyWorkers::copyInto(std::int32_t k, const HeldSource& hold,
                                 const std::filesystem::path& folder)
{
    // An unset folder refuses the copy so that no file outside the
    // configured folders is touched; the batch refuses what would replace
    // another file.
    if (folder.empty())
        return refused(OwnError::FolderNotSet);
    noteStarted(k, hold);
    FileBytes bytes(m_run.file(k).bytesCopied);
    return m_batch.copy(hold, m_run.sourcePath(k), folder, m_run.name(k), bytes);
}

void CopyWorkers::noteStarted(std::int32_t k, const HeldSource& hold)
{
    RunFile& file = m_run.file(k);
    // Destination workers can reach this together for one file; the exchange lets exactly one of
    // them announce it.
    if (file.started.exchange(true))
        return;
    // The announced size covers all copies of the file: 3 destinations and a backup of 10 bytes
    // make 40, the sum that bytesCopied reaches when each copy is made in full.
    const std::uint64_t copies =
        std::uint64_t(m_plan.destinationCopiesOf(k)) + (m_backupFolder != nullptr ? 1 : 0);
    m_progress.fileStarted(m_run.name(k), hold.size() * copies, &file.bytesCopied);
}

void CopyWorkers::noteLanded(const LandedCopy& landed, const std::filesystem::path& folder,
                             const CopyResult& copied)
{
    m_run.noteCopied(landed.file, copied.source);
    const std::filesystem::path target = joinedPath(folder, m_run.name(landed.file));
    // With separate locks, one thread could be first in the list and another first in the batch,
    // and flush results would be matched to the wrong copies.
    const std::lock_guard lock(m_landedLock);
    m_landed.push_back(landed);
    m_batch.noteLanded(target, folder, copied);
}
