// The copy run: list the source folder, copy into backup and destinations,
// record failures, and delete the source files that reached a destination.
#include "engine/copy_engine.h"

#include "engine/copy_engine_state.h"
#include "platform/app_paths.h"
#include "platform/durability.h"
#include "platform/file_copy.h"
#include "platform/file_delete.h"
#include "platform/file_search.h"
#include "platform/system_error.h"

#include <vector>

namespace
{

QString joined(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

// What the run learns about one file-list record beyond its marks.
struct RunFile {
    platform::FileIdentity copied; // the source as its first copy saw it
    bool changedBetweenCopies = false;
    bool flushFailed = false;
};

// One copy that succeeded and must be durable before its source goes.
struct LandedCopy {
    qint32 position;
    bool backup;
    QString path;
    quint64 device;
};

// Copies source to target; an unset folder refuses the copy so that no
// file outside the configured folders is touched.
platform::CopyOutcome copyInto(const QString& folder, const QString& source, const QString& target)
{
    if (folder.isEmpty()) {
        platform::setLastError(platform::kErrFolderNotSet);
        platform::CopyOutcome refused;
        refused.error = platform::kErrFolderNotSet;
        return refused;
    }
    return platform::copyFileSafely(source, target);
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
        platform::FolderListing listing;
        bool read = false;
        bool readable = false;
        for (qint32 w = 1; w <= destinationCount(); ++w) {
            const QString ext = destinationExtension(w);
            if (isExtensionInFileList(ext) == 1)
                continue;
            const platform::SearchPattern pattern =
                platform::splitSearchPattern(d->dFrom + QStringLiteral("/*.") + ext);
            // The folder is read once; every search of this run uses it.
            if (!read) {
                readable = listing.read(pattern.folder);
                read = true;
            }
            if (!readable)
                break;
            for (const QString& name : listing.match(pattern.namePattern)) {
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

qint32 CopyEngine::runCopy()
{
    d->cRun = true;
    d->logPath = d->logPathOverride.isEmpty() ? platform::errorLogPath() : d->logPathOverride;
    clearErrors();

    const qint32 n = listFiles();
    if (n > 0) {
        std::vector<RunFile> runFiles(static_cast<size_t>(n));
        std::vector<LandedCopy> landed;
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
            landed.push_back({k, backup, path, outcome.targetDevice});
            durability.noteCopy(outcome.targetDevice, folder);
        };

        for (qint32 w = 1; w <= destinationCount(); ++w) {
            const QString folder = destinationFolder(w);
            const QString destinationExt = destinationExtension(w);
            for (qint32 k = 1; k <= n; ++k) {
                if (!sameTextIgnoringCase(destinationExt, fileExtension(k)))
                    continue;
                const QString source = joined(d->dFrom, fileName(k));
                if (backupOn) {
                    const QString backup = joined(d->dBackup, fileName(k));
                    const platform::CopyOutcome copied = copyInto(d->dBackup, source, backup);
                    if (!copied.ok) {
                        recordFailure(FailureKind::Backup, backup, copied.error);
                        continue;
                    }
                    noteLanded(k, true, backup, copied, d->dBackup);
                }
                const QString target = joined(folder, fileName(k));
                const platform::CopyOutcome copied = copyInto(folder, source, target);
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

        // Delete step. First the copies go to stable storage, one flush per
        // file system; a source whose copy could not be flushed stays, and
        // the failure is recorded against that copy.
        const QHash<quint64, int> flushFailures = durability.flush();
        for (const LandedCopy& copy : landed) {
            const auto failure = flushFailures.constFind(copy.device);
            if (failure == flushFailures.constEnd())
                continue;
            runFiles[size_t(copy.position - 1)].flushFailed = true;
            if (fileToDelete(copy.position))
                recordFailure(copy.backup ? FailureKind::Backup : FailureKind::Destination,
                              copy.path, failure.value());
        }
        for (qint32 k = 1; k <= n; ++k) {
            const RunFile& file = runFiles[size_t(k - 1)];
            if (!fileToDelete(k) || file.flushFailed || file.changedBetweenCopies)
                continue;
            // Only the very file that was copied goes, unchanged since.
            platform::deleteIfUnchanged(joined(fileFolder(k), fileName(k)), file.copied);
        }
    }

    d->errors.syncCount();
    d->cRun = false;
    return d->errors.count;
}
