#pragma once

#include "engine/copy_batch.h"
#include "engine/file_identity.h"
#include "engine/system_error.h"
#include "engine/writer_check.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

class CopyFileSystem;
class HeldSource;
struct RecordList;

// Where the backup copy of a file stands; its destination copies wait
// until it is made.
enum class BackupState : std::uint8_t { NotYet, Landed, Failed, LeftForLater };

// What a run learns about one listed file beyond its marks, shared by the
// threads that copy it. The plain fields are read and written under the
// file's lock (RunState::lockOf) while copies are under way.
struct RunFile {
    // Open, under its guard, from before the first copy until the delete
    // (for as many files as the system lets a run hold, see
    // CopyFileSystem::sourcesToHold); null otherwise.
    std::shared_ptr<HeldSource> hold;
    bool asked = false;        // the writer check was asked before the first copy
    bool beingWritten = false; // left for later because a writer is at work on it
    bool changedBetweenCopies = false;
    bool flushFailed = false;
    FileIdentity copied; // the source as its first landed copy saw it
    // Left for a later run: no copy, no delete, no failure.
    std::atomic<bool> waiting = false;
    std::atomic<bool> started = false; // its first copy started
    std::atomic<BackupState> backup = BackupState::NotYet;
    SystemError backupError; // set before backup turns Failed
    std::atomic<std::uint64_t> bytesCopied = 0;
};

// Why a file that is not ready stays where it is: the system showed a
// writer (a refused or broken guard), the writer check saw one, or the
// file changed too recently.
enum class Wait { SystemShowedWriter, WriterSeen, NotQuiet };

// A source as a copy gets it: held (open), or the reason it could not be
// opened (which that copy fails with), or left for a later run.
struct PreparedSource {
    std::shared_ptr<HeldSource> hold;
    SystemError openError;
    bool leftForLater = false;
};

// The listed files of one run and what every thread of the run does to
// them: opening them before their first copy, leaving them for later,
// answering breaks of their guards. Calls to the writer check (not made
// for threads) go through one lock.
class RunState
{
public:
    RunState(CopyFileSystem& files, WriterCheck* writerCheck,
             const std::filesystem::path& sourceFolder, const RecordList& fileList);

    std::int32_t count() const { return std::int32_t(m_runFiles.size()); }
    RunFile& file(std::int32_t position) { return m_runFiles[std::size_t(position - 1)]; }
    std::mutex& lockOf(std::int32_t position)
    {
        return m_locks[std::size_t(position) % m_locks.size()];
    }
    const std::filesystem::path& name(std::int32_t position) const;
    std::filesystem::path sourcePath(std::int32_t position) const;

    // The source for a copy of the file: the held one, or opened now and
    // asked about before its first copy. Left for later when it is not
    // ready or its guard broke.
    PreparedSource prepare(std::int32_t position);
    void leaveForLater(std::int32_t position, Wait why);
    // A writer that opens a guarded file waits until the guard is given up:
    // every break the system signalled is answered before the next copy,
    // not only at the end of the run.
    void answerGuardBreaks();
    // A copy of the file landed, made from source as it was then.
    void noteCopied(std::int32_t position, const FileIdentity& source);
    SourceReadiness readiness(const std::filesystem::path& path, const FileIdentity& seen,
                              bool leaseHeld);

    // A writer opened the file during its copy (the guard broke), or,
    // without a guard, the file changed while it was copied.
    static bool writerCameDuring(const HeldSource* hold, const CopyResult& copied);

private:
    void leaveForLaterLocked(RunFile& file, std::int32_t position, Wait why);

    CopyFileSystem& m_system;
    WriterCheck* m_writerCheck;
    const std::filesystem::path& m_sourceFolder;
    const RecordList& m_fileList;
    std::vector<RunFile> m_runFiles;
    std::array<std::mutex, 64> m_locks;
    std::mutex m_writerCheckLock;
    // Sources held open at once, at most, and held now.
    const std::size_t m_mostHeld;
    std::atomic<std::size_t> m_heldSources = 0;
    std::atomic<std::uint64_t> m_breaksSeen;
};
