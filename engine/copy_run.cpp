// The copy run: list the source folder, copy into backup and destinations,
// record failures, and delete the source files that reached a destination.
#include "engine/copy_engine.h"

#include "engine/case_folding.h"
#include "engine/copy_batch.h"
#include "engine/copy_engine_state.h"
#include "engine/copy_file_system.h"
#include "engine/error_log_file.h"
#include "engine/folder_names.h"
#include "engine/held_source.h"
#include "engine/name_text.h"
#include "engine/wildcard_pattern.h"
#include "engine/writer_check.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{

// A temporary file of a copy that has not changed for this long belongs to
// a copy that was killed: a copy at work renews its file with every write.
constexpr std::int64_t kStaleTemporaryAgeMs = 60 * 60 * 1000;

// Sources held open (with their guards) at once, at most: each is one
// descriptor from its first copy to its delete, beside the copies' own
// (see the flush of the copy batch). A file beyond them is opened for each
// copy and checked afresh before its delete.
constexpr std::size_t kMaxHeldSources = 256;

// What the run learns about one file-list record beyond its marks.
struct RunFile {
    std::unique_ptr<HeldSource> hold; // null while the file is not open
    bool held = false;                // the hold stays open until the delete
    bool asked = false;               // the writer check was asked before the first copy
    bool waiting = false;             // left for a later run: no copy, no delete, no failure
    bool beingWritten = false;        // and that because a writer is at work on it
    FileIdentity copied;              // the source as its first copy saw it
    bool changedBetweenCopies = false;
    bool flushFailed = false;

    bool guardHeld() const { return hold && hold->guardHeld(); }
    bool guardBroken() const { return hold && hold->guardHeld() && hold->guardBroken(); }
    void release() { hold.reset(); }
};

// One copy that succeeded and must be durable before its source goes.
struct LandedCopy {
    std::int32_t position;
    bool backup;
    std::filesystem::path path;
};

CopyResult refused(SystemError error)
{
    CopyResult result;
    result.error = error;
    return result;
}

// Copies source to folder/name. An unset folder refuses the copy so that no
// file outside the configured folders is touched; the batch refuses what
// would replace another file.
CopyResult copyInto(CopyBatch& batch, const std::filesystem::path& folder,
                    const std::filesystem::path& name, const HeldSource& source,
                    const std::filesystem::path& sourcePath)
{
    if (folder.empty())
        return refused(OwnError::FolderNotSet);
    return batch.copy(source, sourcePath, folder, name);
}

// Whether a failed delete is no failure to report: the source is gone
// already, or it changed since its copy (a newer version, which the next
// run moves).
bool deleteNeedsNoReport(SystemError error)
{
    return error.namesNothing() || error.is(OwnError::ChangedDuringCopy);
}

// Whether a file-name pattern can match any name at all: a name holds no
// folder separator and no NUL, so a pattern with one of them would be read
// as a path into another folder, or cut short.
bool isNamePattern(const std::string& pattern)
{
    return pattern.find('/') == std::string::npos && pattern.find('\0') == std::string::npos &&
           pattern.find(char(std::filesystem::path::preferred_separator)) == std::string::npos;
}

} // namespace

std::string CopyEngine::extensionOf(const std::filesystem::path& name)
{
    const std::string text = textOfPath(name);
    const std::size_t dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(dot + 1);
}

std::int32_t CopyEngine::isExtensionInFileList(const std::string& ext) const
{
    for (const ListRecord& record : d->files.records) {
        if (record.extension() == ext)
            return 1;
    }
    return 0;
}

std::int32_t CopyEngine::listFiles()
{
    clearFiles();
    // An unset source folder would make the pattern name the root folder.
    if (!d->sourceFolder.empty()) {
        // The folder is read once, at the first search; every search of
        // this run uses that reading.
        FolderNames listing;
        enum class Reading { NotYet, Read, Failed } reading = Reading::NotYet;
        for (std::int32_t w = 1; w <= destinationCount(); ++w) {
            const std::string ext = destinationExtension(w);
            if (isExtensionInFileList(ext) == 1)
                continue;
            const std::string namePattern = "*." + ext;
            // A pattern that no name can match fails for its destination
            // alone; the others are still searched.
            if (!isNamePattern(namePattern)) {
                recordFailure(FailureKind::Listing,
                              joinedPath(d->sourceFolder, pathOfText(namePattern)),
                              OwnError::BadNamePattern);
                continue;
            }
            if (reading == Reading::NotYet) {
                const SystemError error = d->system.files().readNames(d->sourceFolder, listing);
                reading = error.failed() ? Reading::Failed : Reading::Read;
                // A missing source folder simply holds no file; any other
                // reason (no permission, an I/O error) is told once.
                if (error.failed() && !error.namesNothing())
                    recordFailure(FailureKind::Listing, d->sourceFolder, error);
            }
            if (reading == Reading::Failed)
                continue;
            for (const std::filesystem::path& name :
                 listing.matching(WildcardPattern(namePattern))) {
                ListRecord record;
                record.setFolder(d->sourceFolder);
                record.setFile(name);
                record.setExtension(extensionOf(name));
                d->files.records.push_back(std::move(record));
            }
        }
    }
    d->files.syncCount();
    return d->files.count;
}

void CopyEngine::removeStaleTemporaries()
{
    std::vector<std::filesystem::path> folders;
    auto listed = [&](const std::filesystem::path& folder) {
        return std::find(folders.begin(), folders.end(), folder) != folders.end();
    };
    if (d->backupSwitch != 0 && !d->backupFolder.empty())
        folders.push_back(d->backupFolder);
    for (std::int32_t w = 1; w <= destinationCount(); ++w) {
        const std::filesystem::path folder = destinationFolder(w);
        if (folder.empty() || listed(folder))
            continue;
        for (std::int32_t k = 1; k <= fileCount(); ++k) {
            if (sameTextIgnoringCase(destinationExtension(w), fileExtension(k))) {
                folders.push_back(folder);
                break;
            }
        }
    }
    // Another instance may copy into the same folder (another user, another
    // computer on a share), and the instance lock tells nothing about those:
    // a temporary file is taken for a leftover only when it has not changed
    // for a long time.
    std::optional<std::int64_t> cutoff;
    auto cutoffMs = [&] {
        if (!cutoff)
            cutoff = d->now().msSinceEpoch - kStaleTemporaryAgeMs;
        return *cutoff;
    };
    for (const std::filesystem::path& folder : folders)
        d->system.files().removeStaleTemporaries(folder, cutoffMs);
}

std::int32_t CopyEngine::waitingCount() const
{
    return d->waiting;
}

std::int32_t CopyEngine::beingWrittenCount() const
{
    return d->beingWritten;
}

std::int32_t CopyEngine::runCopy()
{
    CopyFileSystem& files = d->system.files();
    d->running = true;
    d->logPath =
        d->logPathOverride.empty() ? d->system.errorLog().defaultPath() : d->logPathOverride;
    clearErrors();
    d->waiting = 0;
    d->beingWritten = 0;

    const std::int32_t n = listFiles();
    if (n > 0) {
        removeStaleTemporaries();
        std::vector<RunFile> runFiles(static_cast<std::size_t>(n));
        std::vector<LandedCopy> landed;
        const std::unique_ptr<CopyBatch> batch = files.beginCopies();
        const bool backupOn = d->backupSwitch != 0;
        const std::filesystem::path& sourceFolder = d->sourceFolder;
        const std::filesystem::path backupFolder = d->backupFolder;
        if (backupOn && !backupFolder.empty())
            batch->willCopyInto(backupFolder);
        for (std::int32_t w = 1; w <= destinationCount(); ++w) {
            if (!destinationFolder(w).empty())
                batch->willCopyInto(destinationFolder(w));
        }
        std::size_t heldSources = 0;
        std::uint64_t breaksSeen = files.guardBreakCount();

        // A file that is not ready stays where it is for a later run: it is
        // no failure, only not finished yet. Why it waits: the system
        // showed a writer (a refused or broken guard: the writer check is
        // told, so that it looks again), the writer check saw one, or the
        // file changed too recently.
        enum class Wait { SystemShowedWriter, WriterSeen, NotQuiet };
        auto leaveForLater = [&](RunFile& file, const std::filesystem::path& source, Wait why) {
            file.waiting = true;
            file.beingWritten = file.beingWritten || why != Wait::NotQuiet;
            file.release();
            if (why == Wait::SystemShowedWriter && d->writerCheck)
                d->writerCheck->noteBeingWritten(source);
        };
        auto waitFor = [](SourceReadiness readiness) {
            return readiness == SourceReadiness::BeingWritten ? Wait::WriterSeen : Wait::NotQuiet;
        };
        // A writer that opens a guarded file waits until the guard is given
        // up: every break the system signalled is answered before the next
        // copy, not only at the end of the run.
        auto answerGuardBreaks = [&] {
            if (files.guardBreakCount() == breaksSeen)
                return;
            breaksSeen = files.guardBreakCount();
            for (std::int32_t k = 1; k <= n; ++k) {
                RunFile& file = runFiles[std::size_t(k - 1)];
                if (!file.waiting && file.guardBroken())
                    leaveForLater(file, joinedPath(sourceFolder, fileName(k)),
                                  Wait::SystemShowedWriter);
            }
        };
        // Opens the source for its copy; false when the file is to stay for
        // a later run. *error is the reason a source that cannot be opened
        // is not copied (recorded as that copy's failure).
        auto openSource = [&](RunFile& file, const std::filesystem::path& source,
                              SystemError* error) {
            *error = {};
            if (file.hold) {
                if (!file.guardBroken())
                    return true;
                leaveForLater(file, source, Wait::SystemShowedWriter);
                return false;
            }
            file.hold = files.openSource(source, *error);
            if (!file.hold)
                return true;
            if (file.hold->guard() == WriterGuard::WriterAtWork) {
                leaveForLater(file, source, Wait::SystemShowedWriter);
                return false;
            }
            // Under the guard once is enough; a file reopened without one
            // is asked again.
            SourceReadiness readiness = SourceReadiness::Ready;
            if (d->writerCheck && (!file.asked || !file.guardHeld()))
                readiness =
                    d->writerCheck->readiness(source, file.hold->identity(), file.guardHeld());
            file.asked = true;
            if (readiness != SourceReadiness::Ready) {
                leaveForLater(file, source, waitFor(readiness));
                return false;
            }
            if (heldSources < kMaxHeldSources) {
                file.held = true;
                ++heldSources;
            }
            return true;
        };

        // A writer opened the file during its copy (the guard broke), or,
        // without a guard, the file changed while it was copied.
        auto writerCameDuring = [](const RunFile& file, const CopyResult& copied) {
            return file.guardBroken() || copied.error.is(OwnError::ChangedDuringCopy);
        };

        auto noteLanded = [&](std::int32_t k, bool backup, const std::filesystem::path& path,
                              const CopyResult& result, const std::filesystem::path& folder) {
            RunFile& file = runFiles[std::size_t(k - 1)];
            if (!file.copied.isValid())
                file.copied = result.source;
            else if (!(file.copied == result.source))
                file.changedBetweenCopies = true;
            landed.push_back({k, backup, path});
            batch->noteLanded(path, folder, result);
        };

        for (std::int32_t w = 1; w <= destinationCount(); ++w) {
            const std::filesystem::path folder = destinationFolder(w);
            const std::string destinationExt = destinationExtension(w);
            for (std::int32_t k = 1; k <= n; ++k) {
                if (!sameTextIgnoringCase(destinationExt, fileExtension(k)))
                    continue;
                RunFile& file = runFiles[std::size_t(k - 1)];
                answerGuardBreaks();
                if (file.waiting)
                    continue;
                const std::filesystem::path name = fileName(k);
                const std::filesystem::path source = joinedPath(sourceFolder, name);
                const std::filesystem::path target = joinedPath(folder, name);
                SystemError openError;
                if (!openSource(file, source, &openError))
                    continue;
                auto copyTo = [&](const std::filesystem::path& copyFolder) {
                    return openError.failed()
                               ? refused(openError)
                               : copyInto(*batch, copyFolder, name, *file.hold, source);
                };
                // A file beyond the held ones is opened for each copy only.
                struct CloseUnheld {
                    RunFile& file;
                    ~CloseUnheld()
                    {
                        if (!file.held)
                            file.release();
                    }
                } closeUnheld{file};
                if (backupOn) {
                    const std::filesystem::path backup = joinedPath(backupFolder, name);
                    const CopyResult copied = copyTo(backupFolder);
                    if (writerCameDuring(file, copied)) {
                        leaveForLater(file, source, Wait::SystemShowedWriter);
                        continue;
                    }
                    if (!copied.ok()) {
                        recordFailure(FailureKind::Backup, backup, copied.error);
                        continue;
                    }
                    noteLanded(k, true, backup, copied, backupFolder);
                }
                const CopyResult copied = copyTo(folder);
                if (writerCameDuring(file, copied)) {
                    leaveForLater(file, source, Wait::SystemShowedWriter);
                    continue;
                }
                if (fileFailureMark(k) != 0) {
                    // The marks stay as they are, but a copy that landed is
                    // still flushed with the others before any delete.
                    if (copied.ok())
                        noteLanded(k, false, target, copied, folder);
                    continue;
                }
                if (!copied.ok()) {
                    setFileFailureMark(k, 1);
                    recordFailure(FailureKind::Destination, target, copied.error);
                } else {
                    setFileToDelete(k, true);
                    noteLanded(k, false, target, copied, folder);
                }
            }
        }

        // Delete step. First the copies go to stable storage; a source whose
        // copy could not be flushed stays, and the failure is recorded
        // against that copy.
        const std::vector<SystemError> flushErrors = batch->flush();
        for (std::size_t i = 0; i < landed.size(); ++i) {
            if (!flushErrors[i].failed())
                continue;
            const LandedCopy& copy = landed[i];
            RunFile& file = runFiles[std::size_t(copy.position - 1)];
            file.flushFailed = true;
            if (fileToDelete(copy.position) && !file.waiting)
                recordFailure(copy.backup ? FailureKind::Backup : FailureKind::Destination,
                              copy.path, flushErrors[i]);
        }
        answerGuardBreaks();
        // A file listed twice (by two searches) is one file: it is deleted,
        // or found undeletable, once.
        std::set<std::filesystem::path> deleteTried;
        for (std::int32_t k = 1; k <= n; ++k) {
            RunFile& file = runFiles[std::size_t(k - 1)];
            const std::filesystem::path source = joinedPath(fileFolder(k), fileName(k));
            if (!fileToDelete(k) || file.waiting || file.flushFailed || file.changedBetweenCopies ||
                deleteTried.count(source) != 0) {
                file.release();
                continue;
            }
            deleteTried.insert(source);
            SystemError error;
            if (file.held && file.guardHeld()) {
                // The guard, held since before the first copy, is the
                // system's word that nobody has opened it for writing since.
                error = file.hold->deleteIfUnchanged(file.copied);
                file.release();
                if (error.is(OwnError::OpenForWriting)) {
                    leaveForLater(file, source, Wait::SystemShowedWriter);
                    continue;
                }
            } else {
                file.release();
                // Without a guard the writer check is asked once more.
                const SourceReadiness readiness =
                    d->writerCheck ? d->writerCheck->readiness(source, file.copied, false)
                                   : SourceReadiness::Ready;
                if (readiness != SourceReadiness::Ready) {
                    leaveForLater(file, source, waitFor(readiness));
                    continue;
                }
                error = files.deleteIfUnchanged(source, file.copied);
                if (error.is(OwnError::OpenForWriting)) {
                    leaveForLater(file, source, Wait::SystemShowedWriter);
                    continue;
                }
            }
            if (error.failed() && !deleteNeedsNoReport(error))
                recordFailure(FailureKind::Deletion, source, error);
        }
        std::set<std::filesystem::path> waitingFiles;
        std::set<std::filesystem::path> writtenFiles;
        for (std::int32_t k = 1; k <= n; ++k) {
            const RunFile& file = runFiles[std::size_t(k - 1)];
            if (file.waiting)
                waitingFiles.insert(fileName(k));
            if (file.waiting && file.beingWritten)
                writtenFiles.insert(fileName(k));
        }
        d->waiting = std::int32_t(waitingFiles.size());
        d->beingWritten = std::int32_t(writtenFiles.size());
    }

    d->errors.syncCount();
    d->running = false;
    return d->errors.count;
}
