#pragma once

#include "engine/copy_progress.h"
#include "engine/system_error.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct CopyEngineState;
class CopyPlan;
class CopySystem;
class CopyWorkers;
class RunState;
class WriterCheck;
struct PlannedCopy;

// The copy engine: the configuration a copy run needs (source folder,
// backup folder and switch, destinations, extensions) and the file list
// and error list of the last run.
//
// Folders and file names are paths (on Linux their bytes as the system
// gives them); extensions and texts are UTF-8, an extension taken from a
// file name keeps that name's bytes.
//
// Positions count from 1. Each list keeps a stored count that bounds
// positions (RecordList): a read beyond it or below 1 gives an empty value,
// and position 0 reads a loose value kept outside the list.
//
// The engine reaches the system only through the CopySystem its owner
// hands it (file system, clock, error log file, error texts), which must
// outlive it.
//
// Threads: runCopy() may run on a thread other than the one that made the
// engine. While it runs, the owner calls only progress(),
// and reads of the configuration (source and backup folders and switch,
// destination and extension lists), which the run only reads; the file
// list, the error list and the run's counts belong to the run until it
// returns. Everything else is called from one thread at a time. The run
// itself copies into different folders on threads of its own and waits
// for them before it returns.
class CopyEngine
{
public:
    explicit CopyEngine(CopySystem& system);
    ~CopyEngine();
    CopyEngine(const CopyEngine&) = delete;
    CopyEngine& operator=(const CopyEngine&) = delete;

    // Simple state.
    std::filesystem::path sourceFolder() const;
    void setSourceFolder(const std::filesystem::path& folder);
    std::filesystem::path backupFolder() const;
    void setBackupFolder(const std::filesystem::path& folder);
    std::int16_t backupSwitch() const;
    void setBackupSwitch(std::int16_t enabled);

    std::int32_t fileCount() const;
    std::int32_t destinationCount() const;
    std::int32_t extensionCount() const;
    std::int32_t errorCount() const;

    // File list (filled by a copy run).
    std::filesystem::path fileFolder(std::int32_t position) const;
    std::filesystem::path fileName(std::int32_t position) const;
    std::string fileExtension(std::int32_t position) const;
    bool fileToDelete(std::int32_t position) const;
    std::int32_t fileFailureMark(std::int32_t position) const;

    // Destination list.
    std::filesystem::path destinationFolder(std::int32_t position) const;
    std::string destinationExtension(std::int32_t position) const;
    std::filesystem::path destinationPattern(std::int32_t position) const;
    void clearDestinations();
    std::int32_t addDestination(const std::filesystem::path& folder, const std::string& extension);
    std::int32_t removeDestination(std::int32_t position);
    std::int32_t findDestination(const std::filesystem::path& folder,
                                 const std::string& extension) const;

    // Extension list.
    std::string extension(std::int32_t position) const;
    void clearExtensions();
    std::int32_t addExtension(const std::string& extension);
    std::int32_t removeExtension(std::int32_t position);
    std::int32_t findExtension(const std::string& extension) const;

    // Error list.
    std::string errorEntry(std::int32_t position) const;
    std::string errorReport() const;
    // The same report for standard error: each failure on one line, its
    // name written as the log writes it (odd bytes and control characters
    // as \xHH, a backslash doubled), so that a line break in a name cannot
    // pass for the next failure.
    std::string errorReportAsLogged() const;
    // How many entries of the error list are sources that reached their
    // destinations but could not be deleted; the others are copies or
    // searches that failed. The report tells the two apart.
    std::int32_t deletionFailureCount() const;

    // One copy run; returns the number of failures it recorded.
    std::int32_t runCopy();

    // Where the run under way stands; callable from any thread while
    // runCopy() runs on another one.
    RunProgress progress() const;

    // The system's message text for an error code, with its trailing line
    // break; 0 means the reason of the failure the engine recorded last.
    std::string errorText(std::int32_t code) const;
    // Whether the path (wildcards allowed) names anything that exists.
    bool pathExists(const std::filesystem::path& path) const;

    // What tells the run whether a file is ready to move: asked before a
    // listed file's first copy, and again right before its delete when the
    // run holds no lease on it. Not owned; nullptr (the default) means no
    // such check, the lease alone.
    void setWriterCheck(WriterCheck* check);
    // The files of the last run that wait for a later one: a writer may
    // still be at work on them, or they changed too recently.
    std::int32_t waitingCount() const;
    // Of those, the files a writer is still at work on (not only changed
    // too recently).
    std::int32_t beingWrittenCount() const;

    // Where the error log goes. Empty (the default): fixed at the start of
    // every run where the system's error log file says (on Linux
    // "LogError.ini" in the program's folder, or in the per-user state
    // folder when the program's folder is not writable).
    void setErrorLogPath(const std::filesystem::path& path);
    // The log path the last run used ("" before the first run).
    std::filesystem::path errorLogPath() const;
    // Why the last run could not write a line of the error log (the reason
    // of the first line that failed: a code of the system or one of
    // engine/system_error.h); 0 when every line was written.
    int logWriteError() const;

private:
    // Empty the file list and the error list (a run does, as it starts).
    void clearFiles();
    void clearErrors();

    enum class FailureKind { Destination, Backup, Deletion, Listing };

    std::int32_t listFiles();
    // Copies the listed files, records what failed and deletes the sources
    // that reached their destinations.
    void copyListedFiles();
    // What a run's copies came to (copy_run.cpp).
    struct RunCopies {
        const CopyPlan& plan;
        const CopyWorkers& workers;
        RunState& run;
        const std::vector<std::filesystem::path>& destinationFolders;
        const std::filesystem::path* backupFolder; // null: no backup
    };
    void recordCopies(const RunCopies& copies);
    void recordFlushes(const RunCopies& copies, const std::vector<SystemError>& errors);
    std::filesystem::path targetOf(const RunCopies& copies, const PlannedCopy& copy) const;
    void deleteCopiedSources(RunState& run);
    std::int32_t isExtensionInFileList(const std::string& ext) const;
    static std::string extensionOf(const std::filesystem::path& name);
    // Removes stale temporary files of killed copies from the folders this
    // run will copy into.
    void removeStaleTemporaries();
    // Appends an error entry (reason for the code, marker, path) and
    // writes its log line.
    void recordFailure(FailureKind kind, const std::filesystem::path& path, SystemError error);

    std::unique_ptr<CopyEngineState> d;
};
