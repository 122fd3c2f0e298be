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
    return d->cRun;
}
QString CopyEngine::sourceFolder() const
{
    return d->dFrom;
}
void CopyEngine::setSourceFolder(const QString& vDFrom)
{
    d->dFrom = vDFrom;
}
QString CopyEngine::backupFolder() const
{
    return d->dBackup;
}
void CopyEngine::setBackupFolder(const QString& vDBackup)
{
    d->dBackup = vDBackup;
}
qint16 CopyEngine::backupSwitch() const
{
    return d->dBEnable;
}
void CopyEngine::setBackupSwitch(qint16 vDBEnable)
{
    d->dBEnable = vDBEnable;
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
QString CopyEngine::fileFolder(qint32 vz) const
{
    return d->files.read(vz, &ListRecord::folder);
}
void CopyEngine::setFileFolder(qint32 vz, const QString& vAdresar)
{
    d->files.write(vz, &ListRecord::setFolder, vAdresar);
}
QString CopyEngine::fileName(qint32 vz) const
{
    return d->files.read(vz, &ListRecord::file);
}
void CopyEngine::setFileName(qint32 vz, const QString& vSoubor)
{
    d->files.write(vz, &ListRecord::setFile, vSoubor);
}
QString CopyEngine::fileExtension(qint32 vz) const
{
    return d->files.read(vz, &ListRecord::extension);
}
void CopyEngine::setFileExtension(qint32 vz, const QString& vPripona)
{
    d->files.write(vz, &ListRecord::setExtension, vPripona);
}
bool CopyEngine::fileToDelete(qint32 vz) const
{
    return d->files.read(vz, &ListRecord::toDelete);
}
void CopyEngine::setFileToDelete(qint32 vz, bool vDelete)
{
    d->files.write(vz, &ListRecord::setToDelete, vDelete);
}
qint32 CopyEngine::fileFailureMark(qint32 vz) const
{
    return d->files.read(vz, &ListRecord::failureMark);
}
void CopyEngine::setFileFailureMark(qint32 vz, qint32 vHandle)
{
    d->files.write(vz, &ListRecord::setFailureMark, vHandle);
}
void CopyEngine::clearFiles()
{
    d->files.empty();
}

// Destination list.
QString CopyEngine::destinationFolder(qint32 vz) const
{
    return d->destinations.read(vz, &ListRecord::folder);
}
void CopyEngine::setDestinationFolder(qint32 vz, const QString& vdWDir)
{
    d->destinations.write(vz, &ListRecord::setFolder, vdWDir);
}
QString CopyEngine::destinationExtension(qint32 vz) const
{
    return d->destinations.read(vz, &ListRecord::extension);
}
void CopyEngine::setDestinationExtension(qint32 vz, const QString& vdWExtension)
{
    d->destinations.write(vz, &ListRecord::setExtension, vdWExtension);
}
QString CopyEngine::destinationPattern(qint32 vz) const
{
    return destinationFolder(vz) + QStringLiteral("/*.") + destinationExtension(vz);
}
void CopyEngine::clearDestinations()
{
    d->destinations.empty();
}
qint32 CopyEngine::addDestination(const QString& wD, const QString& wE)
{
    ListRecord record;
    record.setFolder(wD);
    record.setExtension(wE);
    return d->destinations.append(std::move(record));
}
qint32 CopyEngine::removeDestination(qint32 dwP)
{
    return d->destinations.removeAt(dwP);
}
qint32 CopyEngine::findDestination(const QString& dwD, const QString& dwE) const
{
    const RecordList& list = d->destinations;
    for (qint32 position = 1; position <= list.count && position <= list.actualLength();
         ++position) {
        const ListRecord& record = list.records[size_t(position - 1)];
        if (sameTextIgnoringCase(record.folder(), dwD) &&
            sameTextIgnoringCase(record.extension(), dwE))
            return position;
    }
    return 0;
}

// Extension list.
QString CopyEngine::extension(qint32 vz) const
{
    return d->extensions.read(vz, &ListRecord::extension);
}
void CopyEngine::setExtension(qint32 vz, const QString& vfEExtension)
{
    d->extensions.write(vz, &ListRecord::setExtension, vfEExtension);
}
void CopyEngine::clearExtensions()
{
    d->extensions.empty();
}
qint32 CopyEngine::addExtension(const QString& feE)
{
    ListRecord record;
    record.setExtension(feE);
    return d->extensions.append(std::move(record));
}
qint32 CopyEngine::removeExtension(qint32 feP)
{
    return d->extensions.removeAt(feP);
}
qint32 CopyEngine::findExtension(const QString& feE) const
{
    const RecordList& list = d->extensions;
    for (qint32 position = 1; position <= list.count && position <= list.actualLength();
         ++position) {
        if (sameTextIgnoringCase(list.records[size_t(position - 1)].extension(), feE))
            return position;
    }
    return 0;
}

// Error list (the entries' texts and the log are in error_list.cpp).
QString CopyEngine::errorEntry(qint32 vz) const
{
    return d->errors.read(vz, &ListRecord::folder);
}
void CopyEngine::setErrorEntry(qint32 vz, const QString& veRCaption)
{
    d->errors.write(vz, &ListRecord::setFolder, veRCaption);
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
