// The engine's state and its four lists.
#include "engine/copy_engine.h"

#include "engine/case_folding.h"
#include "engine/copy_engine_state.h"
#include "engine/name_text.h"

// Holds the settings of a copy run and its four lists: files, destinations, extensions and errors.
// All of it lives in one CopyEngineState behind d, which the constructor creates around the given
// system. The list getters hand a position and a pointer to the wanted ListRecord field to the
// list's read, so one record type serves all four lists. Additions fill a record and append it,
// while the searches walk the records from position 1.
CopyEngine::CopyEngine(CopySystem& system) : d(std::make_unique<CopyEngineState>(system)) {}

CopyEngine::~CopyEngine()
{
    // The clear methods go through d, which is still alive here: members are destroyed only after
    // the destructor's body.
    clearFiles();
    clearDestinations();
    clearExtensions();
    clearErrors();
}

RunProgress CopyEngine::progress() const
{
    // A value taken at the moment of the call; a caller that follows a run has to ask again.
    return d->progress.now();
}
std::filesystem::path CopyEngine::sourceFolder() const
{
    return d->sourceFolder;
}
void CopyEngine::setSourceFolder(const std::filesystem::path& folder)
{
    d->sourceFolder = folder;
}
std::filesystem::path CopyEngine::backupFolder() const
{
    return d->backupFolder;
}
void CopyEngine::setBackupFolder(const std::filesystem::path& folder)
{
    d->backupFolder = folder;
}
std::int16_t CopyEngine::backupSwitch() const
{
    return d->backupSwitch;
}
void CopyEngine::setBackupSwitch(std::int16_t enabled)
{
    // Stored without a check against the backup folder, so the two can be set in either order.
    d->backupSwitch = enabled;
}

std::int32_t CopyEngine::fileCount() const
{
    return d->files.count;
}
std::int32_t CopyEngine::destinationCount() const
{
    return d->destinations.count;
}
std::int32_t CopyEngine::extensionCount() const
{
    return d->extensions.count;
}
std::int32_t CopyEngine::errorCount() const
{
    return d->errors.count;
}

// File list.
std::filesystem::path CopyEngine::fileFolder(std::int32_t position) const
{
    return d->files.read(position, &ListRecord::folder);
}
std::filesystem::path CopyEngine::fileName(std::int32_t position) const
{
    return d->files.read(position, &ListRecord::file);
}
std::string CopyEngine::fileExtension(std::int32_t position) const
{
    return d->files.read(position, &ListRecord::extension);
}
bool CopyEngine::fileToDelete(std::int32_t position) const
{
    return d->files.read(position, &ListRecord::toDelete);
}
std::int32_t CopyEngine::fileFailureMark(std::int32_t position) const
{
    return d->files.read(position, &ListRecord::failureMark);
}
void CopyEngine::clearFiles()
{
    d->files.empty();
}

// Destination list.
std::filesystem::path CopyEngine::destinationFolder(std::int32_t position) const
{
    return d->destinations.read(position, &ListRecord::folder);
}
std::string CopyEngine::destinationExtension(std::int32_t position) const
{
    return d->destinations.read(position, &ListRecord::extension);
}
std::filesystem::path CopyEngine::destinationPattern(std::int32_t position) const
{
    // Built from the two getters above for the same position: the extension "dxf" gives the last
    // part "*.dxf".
    return joinedPath(destinationFolder(position),
                      pathOfText("*." + destinationExtension(position)));
}
void CopyEngine::clearDestinations()
{
    d->destinations.empty();
}
// Does not look for an equal pair before appending; a caller that wants no duplicates asks
// findDestination first.
std::int32_t CopyEngine::addDestination(const std::filesystem::path& folder,
                                        const std::string& extension)
{
    ListRecord record;
    record.setFolder(folder);
    record.setExtension(extension);
    return d->destinations.append(std::move(record));
}
std::int32_t CopyEngine::removeDestination(std::int32_t position)
{
    return d->destinations.removeAt(position);
}
std::int32_t CopyEngine::findDestination(const std::filesystem::path& folder,
                                         const std::string& extension) const
{
    const RecordList& list = d->destinations;
    // Both limits must hold, so the smaller one ends the search: with a count of 3 and an actual
    // length of 2, only positions 1 and 2 are looked at.
    for (std::int32_t position = 1; position <= list.count && position <= list.actualLength();
         ++position) {
        const ListRecord& record = list.records[std::size_t(position - 1)];
        // Folder and extension must both match, so one folder may be listed under several
        // extensions; "DXF" finds "dxf". The first match wins.
        if (samePathIgnoringCase(record.folder(), folder) &&
            sameTextIgnoringCase(record.extension(), extension))
            return position;
    }
    // Positions start at 1, so 0 cannot be mistaken for a match.
    return 0;
}

// Extension list.
std::string CopyEngine::extension(std::int32_t position) const
{
    return d->extensions.read(position, &ListRecord::extension);
}
void CopyEngine::clearExtensions()
{
    d->extensions.empty();
}
std::int32_t CopyEngine::addExtension(const std::string& extension)
{
    ListRecord record;
    record.setExtension(extension);
    return d->extensions.append(std::move(record));
}
std::int32_t CopyEngine::removeExtension(std::int32_t position)
{
    return d->extensions.removeAt(position);
}
std::int32_t CopyEngine::findExtension(const std::string& extension) const
{
    const RecordList& list = d->extensions;
    for (std::int32_t position = 1; position <= list.count && position <= list.actualLength();
         ++position) {
        // Position 1 is records[0], hence the subtraction.
        if (sameTextIgnoringCase(list.records[std::size_t(position - 1)].extension(), extension))
            return position;
    }
    return 0;
}

// Error list (the entries' texts and the log are in error_list.cpp).
std::string CopyEngine::errorEntry(std::int32_t position) const
{
    return d->errors.read(position, &ListRecord::entry);
}
void CopyEngine::clearErrors()
{
    d->errors.empty();
    d->logWriteError = 0; // runCopy starts here: each run tells of its own log lines
}

void CopyEngine::setWriterCheck(WriterCheck* check)
{
    // Only the pointer is kept, so the check must live as long as the engine may use it.
    d->writerCheck = check;
}
void CopyEngine::setErrorLogPath(const std::filesystem::path& path)
{
    // Leaves logPath alone, so errorLogPath does not show the new path merely because of this
    // call.
    d->logPathOverride = path;
}
std::filesystem::path CopyEngine::errorLogPath() const
{
    return d->logPath;
}
