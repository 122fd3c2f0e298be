// The copy run: list the source folder, copy into backup and destinations,
// record failures, and delete the source files that reached a destination.
#include "engine/copy_engine.h"

#include "engine/case_folding.h"
#include "engine/copy_batch.h"
#include "engine/copy_engine_state.h"
#include "engine/copy_file_system.h"
#include "engine/copy_plan.h"
#include "engine/copy_workers.h"
#include "engine/error_log_file.h"
#include "engine/folder_names.h"
#include "engine/name_text.h"
#include "engine/run_state.h"
#include "engine/source_deletes.h"
#include "engine/wildcard_pattern.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace
{

// A temporary file of a copy that has not changed for this long belongs to
// a copy that was killed: a copy at work renews its file with every write.
constexpr std::int64_t kStaleTemporaryAgeMs = 60 * 60 * 1000;

// From this many files listed (in this run or the last) a run gives the
// memory it freed back to the system.
constexpr std::int32_t kBigRunFiles = 1000;

// A listed file's name, as the file list holds it during the run.
using NameView = std::basic_string_view<std::filesystem::path::value_type>;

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
        // Every record of the run keeps the one folder.
        ListRecord source;
        source.setFolder(d->sourceFolder);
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
                record.shareFolder(source);
                record.setFile(name);
                record.setExtension(extensionOf(name));
                d->files.records.push_back(std::move(record));
            }
        }
    }
    d->files.fitToSize();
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
    struct EndOfRun {
        CopyEngineState& d;
        bool bigRun = false;
        ~EndOfRun()
        {
            d.errors.fitToSize();
            d.errors.syncCount();
            // What the run allocated is gone, and so is the last run's
            // file list: the heap they grew may shrink. After a small run
            // the allocator's own trimming is enough (asking costs a few
            // milliseconds on a big heap).
            if (bigRun)
                d.system.files().giveFreedMemoryBack();
        }
    } endOfRun{*d};
    const std::int32_t listedBefore = d->files.count;
    d->progress.startRun();
    d->logPath =
        d->logPathOverride.empty() ? d->system.errorLog().defaultPath() : d->logPathOverride;
    clearErrors();
    d->waiting = 0;
    d->beingWritten = 0;

    const std::int32_t n = listFiles();
    endOfRun.bigRun = std::max(listedBefore, n) >= kBigRunFiles;
    d->progress.setFileCount(n);
    if (n > 0) {
        removeStaleTemporaries();
        copyListedFiles();
    }
    d->errors.syncCount();
    return d->errors.count;
}

void CopyEngine::copyListedFiles()
{
    CopyFileSystem& files = d->system.files();
    std::vector<std::filesystem::path> destinationFolders;
    std::vector<std::string> destinationExtensions;
    for (std::int32_t w = 1; w <= destinationCount(); ++w) {
        destinationFolders.push_back(destinationFolder(w));
        destinationExtensions.push_back(destinationExtension(w));
    }
    const bool backupOn = d->backupSwitch != 0;
    const std::filesystem::path backupFolder = d->backupFolder;
    const std::unique_ptr<CopyBatch> batch = files.beginCopies();
    if (backupOn && !backupFolder.empty())
        batch->willCopyInto(backupFolder);
    for (const std::filesystem::path& folder : destinationFolders) {
        if (!folder.empty())
            batch->willCopyInto(folder);
    }

    const CopyPlan plan(destinationFolders, destinationExtensions, d->files);
    RunState run(files, d->writerCheck, d->sourceFolder, d->files);
    // The progress board reads the run's counters of bytes until they go.
    struct EndOfCounters {
        RunProgressBoard& board;
        ~EndOfCounters() { board.endCounters(); }
    } endOfCounters{d->progress};
    CopyWorkers workers(run, *batch, plan, d->progress, destinationFolders,
                        backupOn ? &backupFolder : nullptr);
    workers.run();
    const RunCopies copies{plan, workers, run, destinationFolders,
                           backupOn ? &backupFolder : nullptr};
    recordCopies(copies);
    // Delete step. First the copies go to stable storage.
    recordFlushes(copies, batch->flush());
    run.answerGuardBreaks();
    deleteCopiedSources(run);
}

void CopyEngine::recordCopies(const RunCopies& copies)
{
    // In the order of the plan, which is a run's on one thread: the first
    // destination copy of a file that failed is recorded and marks the
    // file; a copy that landed before that mark lets the file go.
    const std::vector<PlannedCopy>& planned = copies.plan.copies();
    const std::vector<CopyOutcome>& outcomes = copies.workers.outcomes();
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const std::int32_t k = planned[i].file;
        switch (outcomes[i].state) {
        case CopyState::BackupFailed:
            recordFailure(FailureKind::Backup, joinedPath(*copies.backupFolder, fileName(k)),
                          copies.run.file(k).backupError);
            break;
        case CopyState::Failed:
            if (fileFailureMark(k) == 0) {
                d->files.write(k, &ListRecord::setFailureMark, 1);
                recordFailure(FailureKind::Destination, targetOf(copies, planned[i]),
                              outcomes[i].error);
            }
            break;
        case CopyState::Landed:
            if (fileFailureMark(k) == 0)
                d->files.write(k, &ListRecord::setToDelete, true);
            break;
        case CopyState::NotMade:
        case CopyState::LeftForLater:
            break;
        }
    }
}

void CopyEngine::recordFlushes(const RunCopies& copies, const std::vector<SystemError>& errors)
{
    // A source whose copy could not be flushed stays, and the failure is
    // recorded against that copy (a backup copy against each destination
    // copy it came before), in the order of the plan.
    const std::vector<PlannedCopy>& planned = copies.plan.copies();
    const std::vector<LandedCopy>& landed = copies.workers.landed();
    std::vector<SystemError> backupErrors;
    std::vector<SystemError> copyErrors;
    for (std::size_t i = 0; i < landed.size() && i < errors.size(); ++i) {
        if (!errors[i].failed())
            continue;
        if (copyErrors.empty()) {
            backupErrors.resize(std::size_t(copies.run.count()));
            copyErrors.resize(planned.size());
        }
        const LandedCopy& copy = landed[i];
        copies.run.file(copy.file).flushFailed = true;
        (copy.backup ? backupErrors[std::size_t(copy.file - 1)] : copyErrors[copy.index]) =
            errors[i];
    }
    for (std::size_t i = 0; i < copyErrors.size(); ++i) {
        const std::int32_t k = planned[i].file;
        if (!fileToDelete(k) || copies.run.file(k).waiting)
            continue;
        const CopyState state = copies.workers.outcomes()[i].state;
        const SystemError backupError = backupErrors[std::size_t(k - 1)];
        if (copies.backupFolder && (state == CopyState::Landed || state == CopyState::Failed) &&
            backupError.failed())
            recordFailure(FailureKind::Backup, joinedPath(*copies.backupFolder, fileName(k)),
                          backupError);
        if (state == CopyState::Landed && copyErrors[i].failed())
            recordFailure(FailureKind::Destination, targetOf(copies, planned[i]), copyErrors[i]);
    }
}

std::filesystem::path CopyEngine::targetOf(const RunCopies& copies, const PlannedCopy& copy) const
{
    return joinedPath(copies.destinationFolders[std::size_t(copy.destination - 1)],
                      fileName(copy.file));
}

void CopyEngine::deleteCopiedSources(RunState& run)
{
    // A file listed twice (by two searches) is one file: it is deleted, or
    // found undeletable, once. Every record of a run has the source folder,
    // so the name tells the file.
    std::vector<std::int32_t> toDelete;
    std::unordered_set<NameView> deleteTried;
    for (std::int32_t k = 1; k <= run.count(); ++k) {
        RunFile& file = run.file(k);
        if (!fileToDelete(k) || file.waiting || file.flushFailed || file.changedBetweenCopies ||
            !deleteTried.insert(run.name(k).native()).second) {
            file.hold.reset();
            continue;
        }
        toDelete.push_back(k);
    }
    const std::vector<SystemError> errors = deleteSources(run, d->system.files(), toDelete);
    for (std::size_t i = 0; i < toDelete.size(); ++i) {
        if (errors[i].failed() && !deleteNeedsNoReport(errors[i]))
            recordFailure(FailureKind::Deletion,
                          joinedPath(fileFolder(toDelete[i]), fileName(toDelete[i])), errors[i]);
    }

    std::unordered_set<NameView> waitingFiles;
    std::unordered_set<NameView> writtenFiles;
    for (std::int32_t k = 1; k <= run.count(); ++k) {
        const RunFile& file = run.file(k);
        if (file.waiting)
            waitingFiles.insert(run.name(k).native());
        if (file.waiting && file.beingWritten)
            writtenFiles.insert(run.name(k).native());
    }
    d->waiting = std::int32_t(waitingFiles.size());
    d->beingWritten = std::int32_t(writtenFiles.size());
}
