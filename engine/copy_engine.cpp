// The engine's state and its four lists.
#include "engine/copy_engine.h"

#include "engine/copy_engine_state.h"

CopyEngine::CopyEngine() : d(std::make_unique<State>()) {}

CopyEngine::~CopyEngine()
{
    clearFiles();
    clearDestinations();
    clearExtensions();
    clearErrors();
}

bool CopyEngine::isRunning() const
{
    return d->running;
}
QString CopyEngine::sourceFolder() const
{
    return d->sourceFolder;
}
void CopyEngine::setSourceFolder(const QString& folder)
{
    d->sourceFolder = folder;
}
QString CopyEngine::backupFolder() const
{
    return d->backupFolder;
}
void CopyEngine::setBackupFolder(const QString& folder)
{
    d->backupFolder = folder;
}
qint16 CopyEngine::backupSwitch() const
{
    return d->backupSwitch;
}
void CopyEngine::setBackupSwitch(qint16 enabled)
{
    d->backupSwitch = enabled;
}

qint32 CopyEngine::fileCursor() const
{
    return d->files.cursor;
}
qint32 CopyEngine::fileCount() const
{
    return d->files.count;
}
qint32 CopyEngine::destinationCursor() const
{
    return d->destinations.cursor;
}
qint32 CopyEngine::destinationCount() const
{
    return d->destinations.count;
}
qint32 CopyEngine::extensionCursor() const
{
    return d->extensions.cursor;
}
qint32 CopyEngine::extensionCount() const
{
    return d->extensions.count;
}
qint32 CopyEngine::errorCursor() const
{
    return d->errors.cursor;
}
qint32 CopyEngine::errorCount() const
{
    return d->errors.count;
}

// File list.
QString CopyEngine::fileFolder(qint32 position) const
{
    return d->files.read(position, &ListRecord::folder);
}
void CopyEngine::setFileFolder(qint32 position, const QString& folder)
{
    d->files.write(position, &ListRecord::setFolder, folder);
}
QString CopyEngine::fileName(qint32 position) const
{
    return d->files.read(position, &ListRecord::file);
}
void CopyEngine::setFileName(qint32 position, const QString& name)
{
    d->files.write(position, &ListRecord::setFile, name);
}
QString CopyEngine::fileExtension(qint32 position) const
{
    return d->files.read(position, &ListRecord::extension);
}
void CopyEngine::setFileExtension(qint32 position, const QString& extension)
{
    d->files.write(position, &ListRecord::setExtension, extension);
}
bool CopyEngine::fileToDelete(qint32 position) const
{
    return d->files.read(position, &ListRecord::toDelete);
}
void CopyEngine::setFileToDelete(qint32 position, bool toDelete)
{
    d->files.write(position, &ListRecord::setToDelete, toDelete);
}
qint32 CopyEngine::fileFailureMark(qint32 position) const
{
    return d->files.read(position, &ListRecord::failureMark);
}
void CopyEngine::setFileFailureMark(qint32 position, qint32 failureMark)
{
    d->files.write(position, &ListRecord::setFailureMark, failureMark);
}
void CopyEngine::clearFiles()
{
    d->files.empty();
}

// Destination list.
QString CopyEngine::destinationFolder(qint32 position) const
{
    return d->destinations.read(position, &ListRecord::folder);
}
void CopyEngine::setDestinationFolder(qint32 position, const QString& folder)
{
    d->destinations.write(position, &ListRecord::setFolder, folder);
}
QString CopyEngine::destinationExtension(qint32 position) const
{
    return d->destinations.read(position, &ListRecord::extension);
}
void CopyEngine::setDestinationExtension(qint32 position, const QString& extension)
{
    d->destinations.write(position, &ListRecord::setExtension, extension);
}
QString CopyEngine::destinationPattern(qint32 position) const
{
    return destinationFolder(position) + QStringLiteral("/*.") + destinationExtension(position);
}
void CopyEngine::clearDestinations()
{
    d->destinations.empty();
}
qint32 CopyEngine::addDestination(const QString& folder, const QString& extension)
{
    ListRecord record;
    record.setFolder(folder);
    record.setExtension(extension);
    return d->destinations.append(std::move(record));
}
qint32 CopyEngine::removeDestination(qint32 position)
{
    return d->destinations.removeAt(position);
}
qint32 CopyEngine::findDestination(const QString& folder, const QString& extension) const
{
    const RecordList& list = d->destinations;
    for (qint32 position = 1; position <= list.count && position <= list.actualLength();
         ++position) {
        const ListRecord& record = list.records[size_t(position - 1)];
        if (sameTextIgnoringCase(record.folder(), folder) &&
            sameTextIgnoringCase(record.extension(), extension))
            return position;
    }
    return 0;
}

// Extension list.
QString CopyEngine::extension(qint32 position) const
{
    return d->extensions.read(position, &ListRecord::extension);
}
void CopyEngine::setExtension(qint32 position, const QString& extension)
{
    d->extensions.write(position, &ListRecord::setExtension, extension);
}
void CopyEngine::clearExtensions()
{
    d->extensions.empty();
}
qint32 CopyEngine::addExtension(const QString& extension)
{
    ListRecord record;
    record.setExtension(extension);
    return d->extensions.append(std::move(record));
}
qint32 CopyEngine::removeExtension(qint32 position)
{
    return d->extensions.removeAt(position);
}
qint32 CopyEngine::findExtension(const QString& extension) const
{
    const RecordList& list = d->extensions;
    for (qint32 position = 1; position <= list.count && position <= list.actualLength();
         ++position) {
        if (sameTextIgnoringCase(list.records[size_t(position - 1)].extension(), extension))
            return position;
    }
    return 0;
}

// Error list (the entries' texts and the log are in error_list.cpp).
QString CopyEngine::errorEntry(qint32 position) const
{
    return d->errors.read(position, &ListRecord::folder);
}
void CopyEngine::setErrorEntry(qint32 position, const QString& entry)
{
    d->errors.write(position, &ListRecord::setFolder, entry);
}
void CopyEngine::clearErrors()
{
    d->errors.empty();
    d->logWriteError = 0; // runCopy starts here: each run tells of its own log lines
}

void CopyEngine::setWriterCheck(WriterCheck* check)
{
    d->writerCheck = check;
}
void CopyEngine::setClock(std::function<QDateTime()> clock)
{
    d->clock = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
}
void CopyEngine::setErrorLogPath(const QString& path)
{
    d->logPathOverride = path;
}
QString CopyEngine::errorLogPath() const
{
    return d->logPath;
}
