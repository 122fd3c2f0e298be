// The copy run: list the source folder, copy into backup and destinations,
// record failures, and delete the source files that reached a destination.
#include "engine/copy_engine.h"

#include "engine/copy_engine_state.h"
#include "platform/app_paths.h"
#include "platform/durability.h"
#include "platform/file_copy.h"
#include "platform/file_delete.h"
#include "platform/file_search.h"
#include "platform/stale_temporaries.h"
#include "platform/system_error.h"
#include "platform/written_targets.h"

#include "engine/writer_check.h"

#include <QSet>

#include <optional>
#include <vector>

namespace
{

QString joined(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

// A temporary file of a copy that has not changed for this long belongs to
// a copy that was killed: a copy at work renews its file with every write.
constexpr qint64 kStaleTemporaryAgeMs = 60 * 60 * 1000;

// What the run learns about one file-list record beyond its marks.
struct RunFile {
    platform::FileIdentity copied; // the source as its first copy saw it
    bool changedBetweenCopies = false;
    bool flushFailed = false;
    bool mayBeWritten = false;   // a writer may be at work: no copy, no delete
    bool writerRecorded = false; // and that is in the error list
};

// One copy that succeeded and must be durable before its source goes.
struct LandedCopy {
    qint32 position;
    bool backup;
    QString path;
};

platform::CopyOutcome refused(int error)
{
    platform::CopyOutcome outcome;
    outcome.error = error;
    return outcome;
}

// Copies source to target. An unset folder refuses the copy so that no
// file outside the configured folders is touched; a target that this run
// already wrote from another source (the folder does not tell letter case
// apart) is never replaced.
platform::CopyOutcome copyInto(const QString& folder, const QString& source, const QString& target,
                               platform::WrittenTargets& written)
{
    if (folder.isEmpty())
        return refused(platform::kErrFolderNotSet);
    if (written.writtenFromOtherSource(target, source))
        return refused(platform::kErrTargetWrittenThisRun);
    platform::CopyOutcome outcome = platform::copyFileSafely(source, target);
    if (outcome.ok)
        written.note(outcome.targetDevice, outcome.targetInode, source);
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

QString CopyEngine::extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot + 1);
}

qint32 CopyEngine::isExtensionInFileList(const QString& ext) const
{
    for (const ListRecord& record : d->files.records) {
        if (record.extension() == ext)
            return 1;
    }
    return 0;
}

qint32 CopyEngine::listFiles()
{
    clearFiles();
    // An unset source folder would make the pattern name the root folder.
    if (!d->dFrom.isEmpty()) {
        // The folder is read once, at the first search; every search of
        // this run uses that reading.
        platform::FolderListing listing;
        enum class Reading { NotYet, Read, Failed } reading = Reading::NotYet;
        for (qint32 w = 1; w <= destinationCount(); ++w) {
            const QString ext = destinationExtension(w);
            if (isExtensionInFileList(ext) == 1)
                continue;
            const QString namePattern = QStringLiteral("*.") + ext;
            // A pattern that no name can match fails for its destination
            // alone; the others are still searched.
            if (!platform::isNamePattern(namePattern)) {
                recordFailure(FailureKind::Listing, joined(d->dFrom, namePattern),
                              platform::kErrBadNamePattern);
                continue;
            }
            if (reading == Reading::NotYet) {
                const int error = listing.read(d->dFrom);
                reading = error == 0 ? Reading::Read : Reading::Failed;
                // A missing source folder simply holds no file; any other
                // reason (no permission, an I/O error) is told once.
                if (error != 0 && !platform::isMissingError(error))
                    recordFailure(FailureKind::Listing, d->dFrom, error);
            }
            if (reading == Reading::Failed)
                continue;
            for (const QString& name : listing.match(namePattern)) {
                ListRecord record;
                record.setFolder(d->dFrom);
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
    QStringList folders;
    if (d->dBEnable != 0 && !d->dBackup.isEmpty())
        folders.append(d->dBackup);
    for (qint32 w = 1; w <= destinationCount(); ++w) {
        const QString folder = destinationFolder(w);
        if (folder.isEmpty() || folders.contains(folder))
            continue;
        for (qint32 k = 1; k <= fileCount(); ++k) {
            if (sameTextIgnoringCase(destinationExtension(w), fileExtension(k))) {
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
            cutoff = d->clock().toMSecsSinceEpoch() - kStaleTemporaryAgeMs;
        return *cutoff;
    };
    for (const QString& folder : folders)
        platform::removeStaleTemporaries(folder, cutoffMs);
}

qint32 CopyEngine::runCopy()
{
    d->cRun = true;
    d->logPath = d->logPathOverride.isEmpty() ? platform::errorLogPath() : d->logPathOverride;
    clearErrors();

    const qint32 n = listFiles();
    if (n > 0) {
        removeStaleTemporaries();
        std::vector<RunFile> runFiles(static_cast<size_t>(n));
        std::vector<LandedCopy> landed;
        platform::WrittenTargets written;
        platform::DurabilityBatch durability;
        const bool backupOn = d->dBEnable != 0;
        if (backupOn)
            durability.watchFolder(d->dBackup);
        for (qint32 w = 1; w <= destinationCount(); ++w)
            durability.watchFolder(destinationFolder(w));

        auto noteLanded = [&](qint32 k, bool backup, const QString& path,
                              const platform::CopyOutcome& outcome, const QString& folder) {
            RunFile& file = runFiles[size_t(k - 1)];
            if (!file.copied.isValid())
                file.copied = outcome.source;
            else if (!(file.copied == outcome.source))
                file.changedBetweenCopies = true;
            landed.push_back({k, backup, path});
            durability.noteCopy(path, folder, outcome);
        };
        auto mayBeWriting = [&](const QString& source) {
            return d->writerCheck != nullptr && d->writerCheck->mayBeWriting(source);
        };

        for (qint32 w = 1; w <= destinationCount(); ++w) {
            const QString folder = destinationFolder(w);
            const QString destinationExt = destinationExtension(w);
            for (qint32 k = 1; k <= n; ++k) {
                if (!sameTextIgnoringCase(destinationExt, fileExtension(k)))
                    continue;
                const QString source = joined(d->dFrom, fileName(k));
                const QString target = joined(folder, fileName(k));
                // A file someone may still be writing goes nowhere in this
                // run; it is recorded as a refused lease would be.
                RunFile& file = runFiles[size_t(k - 1)];
                if (!file.mayBeWritten && mayBeWriting(source))
                    file.mayBeWritten = true;
                if (file.mayBeWritten) {
                    if (fileFailureMark(k) == 0) {
                        setFileFailureMark(k, 1);
                        recordFailure(FailureKind::Destination, target,
                                      platform::kErrOpenForWriting);
                        file.writerRecorded = true;
                    }
                    continue;
                }
                if (backupOn) {
                    const QString backup = joined(d->dBackup, fileName(k));
                    const platform::CopyOutcome copied =
                        copyInto(d->dBackup, source, backup, written);
                    if (!copied.ok) {
                        recordFailure(FailureKind::Backup, backup, copied.error);
                        continue;
                    }
                    noteLanded(k, true, backup, copied, d->dBackup);
                }
                const platform::CopyOutcome copied = copyInto(folder, source, target, written);
                if (fileFailureMark(k) != 0) {
                    // The marks stay as they are, but a copy that landed is
                    // still flushed with the others before any delete.
                    if (copied.ok)
                        noteLanded(k, false, target, copied, folder);
                    continue;
                }
                if (!copied.ok) {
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
        const std::vector<int> flushErrors = durability.flush();
        for (size_t i = 0; i < landed.size(); ++i) {
            if (flushErrors[i] == 0)
                continue;
            const LandedCopy& copy = landed[i];
            runFiles[size_t(copy.position - 1)].flushFailed = true;
            if (fileToDelete(copy.position))
                recordFailure(copy.backup ? FailureKind::Backup : FailureKind::Destination,
                              copy.path, flushErrors[i]);
        }
        // A file listed twice (by two searches) is one file: it is deleted,
        // or found undeletable, once.
        QSet<QString> deleteTried;
        for (qint32 k = 1; k <= n; ++k) {
            const RunFile& file = runFiles[size_t(k - 1)];
            if (!fileToDelete(k) || file.flushFailed || file.changedBetweenCopies)
                continue;
            const QString source = joined(fileFolder(k), fileName(k));
            if (deleteTried.contains(source))
                continue;
            deleteTried.insert(source);
            // A source that stays is a failure the user must see: the next
            // run would copy it again over its destinations.
            if (file.mayBeWritten || mayBeWriting(source)) {
                if (!file.writerRecorded)
                    recordFailure(FailureKind::Deletion, source, platform::kErrOpenForWriting);
                continue;
            }
            // Only the very file that was copied goes, unchanged since.
            const int error = platform::deleteIfUnchanged(source, file.copied);
            if (error != 0 && !deleteNeedsNoReport(error))
                recordFailure(FailureKind::Deletion, source, error);
        }
    }

    d->errors.syncCount();
    d->cRun = false;
    return d->errors.count;
}
