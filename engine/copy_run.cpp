// The copy run: list the source folder, copy into backup and destinations,
// record failures, and delete the source files that reached a destination.
#include "engine/copy_engine.h"

#include "engine/copy_engine_state.h"
#include "platform/linux/app_paths.h"
#include "platform/linux/durability.h"
#include "platform/linux/file_copy.h"
#include "platform/linux/file_delete.h"
#include "platform/linux/file_search.h"
#include "platform/linux/read_lease.h"
#include "platform/linux/source_hold.h"
#include "platform/linux/stale_temporaries.h"
#include "platform/linux/system_error.h"
#include "platform/linux/target_names.h"
#include "platform/linux/written_targets.h"

#include "engine/writer_check.h"

#include <QSet>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{

QString joined(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

QString text(const std::filesystem::path& path)
{
    return platform::textFromPath(path);
}

// A temporary file of a copy that has not changed for this long belongs to
// a copy that was killed: a copy at work renews its file with every write.
constexpr qint64 kStaleTemporaryAgeMs = 60 * 60 * 1000;

// Sources held open (with their leases) at once, at most: each is one
// descriptor from its first copy to its delete, beside the copies' own
// (see DurabilityBatch). A file beyond them is opened for each copy and
// checked afresh before its delete.
constexpr size_t kMaxHeldSources = 256;

// What the run learns about one file-list record beyond its marks.
struct RunFile {
    platform::SourceHold hold;
    bool held = false;             // the hold stays open until the delete
    bool asked = false;            // the writer check was asked before the first copy
    bool waiting = false;          // left for a later run: no copy, no delete, no failure
    bool beingWritten = false;     // and that because a writer is at work on it
    platform::FileIdentity copied; // the source as its first copy saw it
    bool changedBetweenCopies = false;
    bool flushFailed = false;
};

// One copy that succeeded and must be durable before its source goes.
struct LandedCopy {
    std::int32_t position;
    bool backup;
    QString path;
};

platform::CopyOutcome refused(int error)
{
    platform::CopyOutcome outcome;
    outcome.error = error;
    return outcome;
}

// Copies source to folder/name. An unset folder refuses the copy so that no
// file outside the configured folders is touched; a target that this run
// already wrote from another source, or an existing entry that the name
// reaches only ignoring letter case (a folder that folds case), is never
// replaced: it is another file.
platform::CopyOutcome copyInto(const QString& folder, const QString& name,
                               const platform::SourceHold& source, const QString& sourcePath,
                               platform::WrittenTargets& written, platform::TargetNames& names)
{
    if (folder.isEmpty())
        return refused(platform::kErrFolderNotSet);
    const QString target = joined(folder, name);
    if (written.writtenFromOtherSource(target, sourcePath))
        return refused(platform::kErrTargetWrittenThisRun);
    platform::CopyOutcome outcome =
        platform::copyHeldSource(source, target, platform::TemporaryKind::Unnamed, &names);
    if (outcome.ok) {
        written.note(outcome.targetDevice, outcome.targetInode, sourcePath);
        names.notePublished(folder, name);
    }
    return outcome;
}

// Whether a failed delete is no failure to report: the source is gone
// already, or it changed since its copy (a newer version, which the next
// run moves).
bool deleteNeedsNoReport(int error)
{
    return platform::isMissingError(error) || error == platform::kErrChangedDuringCopy;
}

} // namespace

std::string CopyEngine::extensionOf(const std::filesystem::path& name)
{
    const std::string& bytes = name.native();
    const std::size_t dot = bytes.rfind('.');
    return dot == std::string::npos ? bytes : bytes.substr(dot + 1);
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
    const QString sourceFolder = text(d->sourceFolder);
    // An unset source folder would make the pattern name the root folder.
    if (!sourceFolder.isEmpty()) {
        // The folder is read once, at the first search; every search of
        // this run uses that reading.
        platform::FolderListing listing;
        enum class Reading { NotYet, Read, Failed } reading = Reading::NotYet;
        for (std::int32_t w = 1; w <= destinationCount(); ++w) {
            const std::string ext = destinationExtension(w);
            if (isExtensionInFileList(ext) == 1)
                continue;
            const QString namePattern = QStringLiteral("*.") + platform::textFromNameBytes(ext);
            // A pattern that no name can match fails for its destination
            // alone; the others are still searched.
            if (!platform::isNamePattern(namePattern)) {
                recordFailure(FailureKind::Listing,
                              platform::pathFromText(joined(sourceFolder, namePattern)),
                              platform::kErrBadNamePattern);
                continue;
            }
            if (reading == Reading::NotYet) {
                const int error = listing.read(sourceFolder);
                reading = error == 0 ? Reading::Read : Reading::Failed;
                // A missing source folder simply holds no file; any other
                // reason (no permission, an I/O error) is told once.
                if (error != 0 && !platform::isMissingError(error))
                    recordFailure(FailureKind::Listing, d->sourceFolder, error);
            }
            if (reading == Reading::Failed)
                continue;
            for (const QString& name : listing.match(namePattern)) {
                ListRecord record;
                record.setFolder(d->sourceFolder);
                record.setFile(platform::pathFromText(name));
                record.setExtension(extensionOf(record.file()));
                d->files.records.push_back(std::move(record));
            }
        }
    }
    d->files.syncCount();
    return d->files.count;
}

void CopyEngine::removeStaleTemporaries()
{
    QStringList folders;
    if (d->backupSwitch != 0 && !d->backupFolder.empty())
        folders.append(text(d->backupFolder));
    for (std::int32_t w = 1; w <= destinationCount(); ++w) {
        const QString folder = text(destinationFolder(w));
        if (folder.isEmpty() || folders.contains(folder))
            continue;
        for (std::int32_t k = 1; k <= fileCount(); ++k) {
            if (sameExtensionIgnoringCase(destinationExtension(w), fileExtension(k))) {
                folders.append(folder);
                break;
            }
        }
    }
    // Another instance may copy into the same folder (another user, another
    // computer on a share), and the instance lock tells nothing about those:
    // a temporary file is taken for a leftover only when it has not changed
    // for a long time.
    std::optional<qint64> cutoff;
    auto cutoffMs = [&] {
        if (!cutoff)
            cutoff = d->clock().msSinceEpoch - kStaleTemporaryAgeMs;
        return *cutoff;
    };
    for (const QString& folder : folders)
        platform::removeStaleTemporaries(folder, cutoffMs);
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
    d->running = true;
    d->logPath = d->logPathOverride.empty() ? platform::pathFromText(platform::errorLogPath())
                                            : d->logPathOverride;
    clearErrors();
    d->waiting = 0;
    d->beingWritten = 0;

    const std::int32_t n = listFiles();
    if (n > 0) {
        removeStaleTemporaries();
        std::vector<RunFile> runFiles(static_cast<size_t>(n));
        std::vector<LandedCopy> landed;
        platform::WrittenTargets written;
        platform::TargetNames names;
        platform::DurabilityBatch durability;
        const bool backupOn = d->backupSwitch != 0;
        const QString sourceFolder = text(d->sourceFolder);
        const QString backupFolder = text(d->backupFolder);
        if (backupOn)
            durability.watchFolder(backupFolder);
        for (std::int32_t w = 1; w <= destinationCount(); ++w)
            durability.watchFolder(text(destinationFolder(w)));
        size_t heldSources = 0;
        unsigned breaksSeen = platform::leaseBreakCount();

        // A file that is not ready stays where it is for a later run: it is
        // no failure, only not finished yet. Why it waits: the kernel
        // showed a writer (a refused or broken lease: the writer check is
        // told, so that it looks again), the writer check saw one, or the
        // file changed too recently.
        enum class Wait { KernelShowedWriter, WriterSeen, NotQuiet };
        auto leaveForLater = [&](RunFile& file, const QString& source, Wait why) {
            file.waiting = true;
            file.beingWritten = file.beingWritten || why != Wait::NotQuiet;
            file.hold.release();
            if (why == Wait::KernelShowedWriter && d->writerCheck)
                d->writerCheck->noteBeingWritten(platform::pathFromText(source));
        };
        auto waitFor = [](SourceReadiness readiness) {
            return readiness == SourceReadiness::BeingWritten ? Wait::WriterSeen : Wait::NotQuiet;
        };
        // A writer that opens a leased file waits until the lease is given
        // up: every break the kernel signalled is answered before the next
        // copy, not only at the end of the run.
        auto answerLeaseBreaks = [&] {
            if (platform::leaseBreakCount() == breaksSeen)
                return;
            breaksSeen = platform::leaseBreakCount();
            for (std::int32_t k = 1; k <= n; ++k) {
                RunFile& file = runFiles[size_t(k - 1)];
                if (!file.waiting && file.hold.leaseBroken())
                    leaveForLater(file, joined(sourceFolder, text(fileName(k))),
                                  Wait::KernelShowedWriter);
            }
        };
        // Opens the source for its copy; false when the file is to stay for
        // a later run. *error is the reason a source that cannot be opened
        // is not copied (recorded as that copy's failure).
        auto openSource = [&](RunFile& file, const QString& source, int* error) {
            *error = 0;
            if (file.hold.isOpen()) {
                if (!file.hold.leaseBroken())
                    return true;
                leaveForLater(file, source, Wait::KernelShowedWriter);
                return false;
            }
            *error = file.hold.open(source);
            if (*error != 0)
                return true;
            if (file.hold.lease() == platform::LeaseResult::OpenForWriting) {
                leaveForLater(file, source, Wait::KernelShowedWriter);
                return false;
            }
            // Under the lease once is enough; a file reopened without one
            // is asked again.
            SourceReadiness readiness = SourceReadiness::Ready;
            if (d->writerCheck && (!file.asked || !file.hold.leaseHeld()))
                readiness = d->writerCheck->readiness(platform::pathFromText(source),
                                                      file.hold.identity(), file.hold.leaseHeld());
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

        // A writer opened the file during its copy (the lease broke), or,
        // without a lease, the file changed while it was copied.
        auto writerCameDuring = [](const RunFile& file, const platform::CopyOutcome& copied) {
            return file.hold.leaseBroken() ||
                   (!copied.ok && copied.error == platform::kErrChangedDuringCopy);
        };

        auto noteLanded = [&](std::int32_t k, bool backup, const QString& path,
                              const platform::CopyOutcome& outcome, const QString& folder) {
            RunFile& file = runFiles[size_t(k - 1)];
            if (!file.copied.isValid())
                file.copied = outcome.source;
            else if (!(file.copied == outcome.source))
                file.changedBetweenCopies = true;
            landed.push_back({k, backup, path});
            durability.noteCopy(path, folder, outcome);
        };

        for (std::int32_t w = 1; w <= destinationCount(); ++w) {
            const QString folder = text(destinationFolder(w));
            const std::string destinationExt = destinationExtension(w);
            for (std::int32_t k = 1; k <= n; ++k) {
                if (!sameExtensionIgnoringCase(destinationExt, fileExtension(k)))
                    continue;
                RunFile& file = runFiles[size_t(k - 1)];
                answerLeaseBreaks();
                if (file.waiting)
                    continue;
                const QString name = text(fileName(k));
                const QString source = joined(sourceFolder, name);
                const QString target = joined(folder, name);
                int openError = 0;
                if (!openSource(file, source, &openError))
                    continue;
                auto copyTo = [&](const QString& copyFolder) {
                    return openError != 0
                               ? refused(openError)
                               : copyInto(copyFolder, name, file.hold, source, written, names);
                };
                // A file beyond the held ones is opened for each copy only.
                struct CloseUnheld {
                    RunFile& file;
                    ~CloseUnheld()
                    {
                        if (!file.held)
                            file.hold.release();
                    }
                } closeUnheld{file};
                if (backupOn) {
                    const QString backup = joined(backupFolder, name);
                    const platform::CopyOutcome copied = copyTo(backupFolder);
                    if (writerCameDuring(file, copied)) {
                        leaveForLater(file, source, Wait::KernelShowedWriter);
                        continue;
                    }
                    if (!copied.ok) {
                        recordFailure(FailureKind::Backup, platform::pathFromText(backup),
                                      copied.error);
                        continue;
                    }
                    noteLanded(k, true, backup, copied, backupFolder);
                }
                const platform::CopyOutcome copied = copyTo(folder);
                if (writerCameDuring(file, copied)) {
                    leaveForLater(file, source, Wait::KernelShowedWriter);
                    continue;
                }
                if (fileFailureMark(k) != 0) {
                    // The marks stay as they are, but a copy that landed is
                    // still flushed with the others before any delete.
                    if (copied.ok)
                        noteLanded(k, false, target, copied, folder);
                    continue;
                }
                if (!copied.ok) {
                    setFileFailureMark(k, 1);
                    recordFailure(FailureKind::Destination, platform::pathFromText(target),
                                  copied.error);
                } else {
                    setFileToDelete(k, true);
                    noteLanded(k, false, target, copied, folder);
                }
            }
        }

        // Delete step. First the copies go to stable storage; a source whose
        // copy could not be flushed stays, and the failure is recorded
        // against that copy.
        const std::vector<int> flushErrors = durability.flush();
        for (size_t i = 0; i < landed.size(); ++i) {
            if (flushErrors[i] == 0)
                continue;
            const LandedCopy& copy = landed[i];
            runFiles[size_t(copy.position - 1)].flushFailed = true;
            if (fileToDelete(copy.position) && !runFiles[size_t(copy.position - 1)].waiting)
                recordFailure(copy.backup ? FailureKind::Backup : FailureKind::Destination,
                              platform::pathFromText(copy.path), flushErrors[i]);
        }
        answerLeaseBreaks();
        // A file listed twice (by two searches) is one file: it is deleted,
        // or found undeletable, once.
        QSet<QString> deleteTried;
        for (std::int32_t k = 1; k <= n; ++k) {
            RunFile& file = runFiles[size_t(k - 1)];
            const QString source = joined(text(fileFolder(k)), text(fileName(k)));
            if (!fileToDelete(k) || file.waiting || file.flushFailed || file.changedBetweenCopies ||
                deleteTried.contains(source)) {
                file.hold.release();
                continue;
            }
            deleteTried.insert(source);
            int error = 0;
            if (file.held && file.hold.leaseHeld()) {
                // The lease, held since before the first copy, is the
                // kernel's word that nobody has opened it for writing since.
                error = file.hold.deleteIfUnchanged(file.copied);
                if (error == platform::kErrOpenForWriting) {
                    leaveForLater(file, source, Wait::KernelShowedWriter);
                    continue;
                }
            } else {
                file.hold.release();
                // Without a lease the writer check is asked once more.
                const SourceReadiness readiness =
                    d->writerCheck ? d->writerCheck->readiness(platform::pathFromText(source),
                                                               file.copied, false)
                                   : SourceReadiness::Ready;
                if (readiness != SourceReadiness::Ready) {
                    leaveForLater(file, source, waitFor(readiness));
                    continue;
                }
                error = platform::deleteIfUnchanged(source, file.copied);
                if (error == platform::kErrOpenForWriting) {
                    leaveForLater(file, source, Wait::KernelShowedWriter);
                    continue;
                }
            }
            if (error != 0 && !deleteNeedsNoReport(error))
                recordFailure(FailureKind::Deletion, platform::pathFromText(source), error);
        }
        std::set<std::filesystem::path> waitingFiles;
        std::set<std::filesystem::path> writtenFiles;
        for (std::int32_t k = 1; k <= n; ++k) {
            const RunFile& file = runFiles[size_t(k - 1)];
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
