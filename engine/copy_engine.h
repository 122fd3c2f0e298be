#pragma once

#include "engine/list_record.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class WriterCheck;

// The copy engine: the configuration a copy run needs (source folder,
// backup folder and switch, destinations, extensions) and the file list
// and error list of the last run.
//
// Positions count from 1. Each list keeps a stored count that bounds
// positions; a read beyond it gives an empty value, a write there is
// ignored, and position 0 reads and writes a loose value kept outside
// the list.
class CopyEngine
{
public:
    CopyEngine();
    ~CopyEngine();
    CopyEngine(const CopyEngine&) = delete;
    CopyEngine& operator=(const CopyEngine&) = delete;

    // Simple state.
    bool isRunning() const;
    QString sourceFolder() const;
    void setSourceFolder(const QString& folder);
    QString backupFolder() const;
    void setBackupFolder(const QString& folder);
    qint16 backupSwitch() const;
    void setBackupSwitch(qint16 enabled);

    qint32 fileCursor() const;
    qint32 fileCount() const;
    qint32 destinationCursor() const;
    qint32 destinationCount() const;
    qint32 extensionCursor() const;
    qint32 extensionCount() const;
    qint32 errorCursor() const;
    qint32 errorCount() const;

    // File list (filled by a copy run).
    QString fileFolder(qint32 position) const;
    void setFileFolder(qint32 position, const QString& folder);
    QString fileName(qint32 position) const;
    void setFileName(qint32 position, const QString& name);
    QString fileExtension(qint32 position) const;
    void setFileExtension(qint32 position, const QString& extension);
    bool fileToDelete(qint32 position) const;
    void setFileToDelete(qint32 position, bool toDelete);
    qint32 fileFailureMark(qint32 position) const;
    void setFileFailureMark(qint32 position, qint32 failureMark);
    void clearFiles();

    // Destination list.
    QString destinationFolder(qint32 position) const;
    void setDestinationFolder(qint32 position, const QString& folder);
    QString destinationExtension(qint32 position) const;
    void setDestinationExtension(qint32 position, const QString& extension);
    QString destinationPattern(qint32 position) const;
    void clearDestinations();
    qint32 addDestination(const QString& folder, const QString& extension);
    qint32 removeDestination(qint32 position);
    qint32 findDestination(const QString& folder, const QString& extension) const;

    // Extension list.
    QString extension(qint32 position) const;
    void setExtension(qint32 position, const QString& extension);
    void clearExtensions();
    qint32 addExtension(const QString& extension);
    qint32 removeExtension(qint32 position);
    qint32 findExtension(const QString& extension) const;

    // Error list.
    QString errorEntry(qint32 position) const;
    void setErrorEntry(qint32 position, const QString& entry);
    void clearErrors();
    QString errorReport() const;
    // The same report for standard error: each failure on one line, its
    // name written as the log writes it (odd bytes and control characters
    // as \xHH, a backslash doubled), so that a line break in a name cannot
    // pass for the next failure.
    QString errorReportAsLogged() const;
    // How many entries of the error list are sources that reached their
    // destinations but could not be deleted; the others are copies or
    // searches that failed. The report tells the two apart.
    qint32 deletionFailureCount() const;

    // One copy run; returns the number of failures it recorded.
    qint32 runCopy();

    // The system's message text for an error code, with its trailing line
    // break; 0 means the reason of the failure the engine recorded last.
    QString errorText(qint32 code) const;
    // Whether the path (wildcards allowed) names anything that exists.
    bool pathExists(const QString& path) const;

    // What tells the run whether a file is ready to move: asked before a
    // listed file's first copy, and again right before its delete when the
    // run holds no lease on it. Not owned; nullptr (the default) means no
    // such check, the lease alone.
    void setWriterCheck(WriterCheck* check);
    // The files of the last run that wait for a later one: a writer may
    // still be at work on them, or they changed too recently.
    qint32 waitingCount() const;
    // Of those, the files a writer is still at work on (not only changed
    // too recently).
    qint32 beingWrittenCount() const;

    // The clock that stamps the error log's sections and tells the age of
    // temporary files that killed copies left (local time); by default the
    // system clock. Tests set their own.
    void setClock(std::function<QDateTime()> clock);
    // Where the error log goes. Empty (the default): fixed at the start of
    // every run as "LogError.ini" in the program's folder, or in the
    // per-user state folder when the program's folder is not writable.
    void setErrorLogPath(const QString& path);
    // The log path the last run used ("" before the first run).
    QString errorLogPath() const;
    // Why the last run could not write a line of the error log (the reason
    // of the first line that failed, an errno value or a code of
    // platform/system_error.h); 0 when every line was written.
    int logWriteError() const;

private:
    enum class FailureKind { Destination, Backup, Deletion, Listing };

    qint32 listFiles();
    qint32 isExtensionInFileList(const QString& ext) const;
    static QString extensionOf(const QString& name);
    // Removes stale temporary files of killed copies from the folders this
    // run will copy into.
    void removeStaleTemporaries();
    // Appends an error entry (reason for the code, marker, path) and
    // writes its log line.
    void recordFailure(FailureKind kind, const QString& path, qint32 code);

    struct State;
    std::unique_ptr<State> d;
};
