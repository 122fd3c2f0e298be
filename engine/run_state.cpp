/*
 * Keeps what the threads of a run share about each listed file, under locks picked by file
 * position. prepare() hands a copy its source, either the one already held or one opened and
 * checked on the spot. Whoever finds a file not ready goes through leaveForLaterLocked(), which
 * marks it waiting and drops the hold, so that prepare() turns later copies away. Where both are
 * needed, a file's lock is taken before the writer check's lock; the reverse order could deadlock.
 */
#include "engine/run_state.h"

#include "engine/copy_file_system.h"
#include "engine/held_source.h"
#include "engine/name_text.h"
#include "engine/record_list.h"

namespace
{

bool guardBroken(const HeldSource& hold)
{
    return hold.guardHeld() && hold.guardBroken();
}

Wait waitFor(SourceReadiness readiness)
{
    return readiness == SourceReadiness::BeingWritten ? Wait::WriterSeen : Wait::NotQuiet;
}

} // namespace

RunState::RunState(CopyFileSystem& files, WriterCheck* writerCheck,
                   const std::filesystem::path& sourceFolder, const RecordList& fileList)
    : m_system(files), m_writerCheck(writerCheck), m_sourceFolder(sourceFolder),
      m_fileList(fileList), m_runFiles(fileList.records.size()), m_mostHeld(files.sourcesToHold()),
      m_breaksSeen(files.guardBreakCount())
{
}

const std::filesystem::path& RunState::name(std::int32_t position) const
{
    // Positions count from 1: position 1 is records[0], and 0 would wrap round to a huge index.
    return m_fileList.records[std::size_t(position - 1)].file();
}

std::filesystem::path RunState::sourcePath(std::int32_t position) const
{
    return joinedPath(m_sourceFolder, name(position));
}

PreparedSource RunState::prepare(std::int32_t position)
{
    RunFile& file = this->file(position);
    // Held through the opening and the check, so that two copies of one file don't both open it.
    // Files 64 positions apart share a mutex (1 and 65), so a thread must not lock a second file
    // meanwhile.
    const std::lock_guard lock(lockOf(position));
    PreparedSource prepared;
    prepared.leftForLater = true;
    if (file.waiting)
        return prepared;
    if (file.hold) {
        if (guardBroken(*file.hold)) {
            leaveForLaterLocked(file, position, Wait::SystemShowedWriter);
            return prepared;
        }
        prepared.hold = file.hold;
        prepared.leftForLater = false;
        return prepared;
    }
    const std::filesystem::path source = sourcePath(position);
    std::shared_ptr<HeldSource> opened = m_system.openSource(source, prepared.openError);
    if (!opened) {
        // Not left for later: the copy is to fail with openError.
        prepared.leftForLater = false;
        return prepared;
    }
    if (opened->guard() == WriterGuard::WriterAtWork) {
        leaveForLaterLocked(file, position, Wait::SystemShowedWriter);
        return prepared;
    }
    // Under the guard once is enough; a file reopened without one is asked
    // again.
    SourceReadiness ready = SourceReadiness::Ready;
    if (m_writerCheck && (!file.asked || !opened->guardHeld()))
        ready = readiness(source, opened->identity(), opened->guardHeld());
    file.asked = true;
    if (ready != SourceReadiness::Ready) {
        leaveForLaterLocked(file, position, waitFor(ready));
        return prepared;
    }
    // Takes a slot without a lock; a failed exchange reloads held. With a limit of 2 and 1 held,
    // the exchange stores 2 while held stays 1, so the hold is kept. The next thread reads 2,
    // skips the loop and gives its source to this copy alone.
    std::size_t held = m_heldSources.load();
    while (held < m_mostHeld && !m_heldSources.compare_exchange_weak(held, held + 1)) {
    }
    if (held < m_mostHeld)
        file.hold = opened;
    prepared.hold = std::move(opened);
    prepared.leftForLater = false;
    return prepared;
}

void RunState::leaveForLater(std::int32_t position, Wait why)
{
    const std::lock_guard lock(lockOf(position));
    leaveForLaterLocked(file(position), position, why);
}

void RunState::leaveForLaterLocked(RunFile& file, std::int32_t position, Wait why)
{
    // A file that is not ready stays where it is for a later run: it is no
    // failure, only not finished yet. A refused or broken guard is told to
    // the writer check, so that it looks again.
    const bool already = file.waiting.exchange(true);
    // Once set it stays set, even if a later call only says NotQuiet.
    file.beingWritten = file.beingWritten || why != Wait::NotQuiet;
    // A copy under way keeps its own share of the hold until it ends.
    file.hold.reset();
    if (!already && why == Wait::SystemShowedWriter && m_writerCheck) {
        const std::lock_guard lock(m_writerCheckLock);
        m_writerCheck->noteBeingWritten(sourcePath(position));
    }
}

void RunState::answerGuardBreaks()
{
    // One look covers several breaks: if 3 were seen and the count is 5, the thread that stores 5
    // checks every file, and the others return.
    const std::uint64_t now = m_system.guardBreakCount();
    std::uint64_t seen = m_breaksSeen.load();
    // Of threads that saw the count move, one looks.
    if (now == seen || !m_breaksSeen.compare_exchange_strong(seen, now))
        return;
    for (std::int32_t k = 1; k <= count(); ++k) {
        RunFile& file = this->file(k);
        const std::lock_guard lock(lockOf(k));
        if (!file.waiting && file.hold && guardBroken(*file.hold))
            leaveForLaterLocked(file, k, Wait::SystemShowedWriter);
    }
}

void RunState::noteCopied(std::int32_t position, const FileIdentity& source)
{
    // The first landed copy sets the identity that later copies are compared with and that the
    // delete expects.
    RunFile& file = this->file(position);
    const std::lock_guard lock(lockOf(position));
    if (!file.copied.isValid())
        file.copied = source;
    else if (!(file.copied == source))
        file.changedBetweenCopies = true;
}

SourceReadiness RunState::readiness(const std::filesystem::path& path, const FileIdentity& seen,
                                    bool leaseHeld)
{
    if (!m_writerCheck)
        return SourceReadiness::Ready;
    const std::lock_guard lock(m_writerCheckLock);
    return m_writerCheck->readiness(path, seen, leaseHeld);
}

bool RunState::writerCameDuring(const HeldSource* hold, const CopyResult& copied)
{
    // The guard is asked now, so a break after the copy's own last look counts too. hold may be
    // null.
    return (hold && guardBroken(*hold)) || copied.error.is(OwnError::ChangedDuringCopy);
}
