// The engine's state and its four lists.
#include "engine/clsqolm.h"

#include "engine/clsqolm_state.h"

// Keeps the engine's settings and four lists in one private State object and gives callers access
// to them by position. The files, destinations, extensions and errors are all lists of the same
// record type, and each list uses just the fields it needs. Accessors hand the list a pointer to
// the record's getter or setter, so the position rules stay in the list. The two searches walk the
// records themselves and return a position that the accessors and removals accept.
clsqolm::clsqolm() : d(std::make_unique<State>()) {}

// Has to be defined where State is a complete type, since unique_ptr deletes it here. The body
// runs before d is destroyed, so the lists can still be emptied through it.
clsqolm::~clsqolm()
{
    Uvolni();
    dWClean();
    fEClean();
    eRClean();
}

EngineFlag clsqolm::CRun() const
{
    return d->cRun;
}
QString clsqolm::DFrom() const
{
    return d->dFrom;
}
void clsqolm::setDFrom(const QString& vDFrom)
{
    d->dFrom = vDFrom;
}
QString clsqolm::DBackup() const
{
    return d->dBackup;
}
void clsqolm::setDBackup(const QString& vDBackup)
{
    d->dBackup = vDBackup;
}
qint16 clsqolm::DBEnable() const
{
    return d->dBEnable;
}
void clsqolm::setDBEnable(qint16 vDBEnable)
{
    d->dBEnable = vDBEnable;
}

qint32 clsqolm::Pozice() const
{
    return d->files.cursor;
}
qint32 clsqolm::Celkem() const
{
    // The stored count, which bounds positions, not the number of records actually held.
    return d->files.count;
}
qint32 clsqolm::dWPosition() const
{
    return d->destinations.cursor;
}
qint32 clsqolm::dWCount() const
{
    return d->destinations.count;
}
qint32 clsqolm::fEPosition() const
{
    return d->extensions.cursor;
}
qint32 clsqolm::fECount() const
{
    return d->extensions.count;
}
qint32 clsqolm::eRPosition() const
{
    return d->errors.cursor;
}
qint32 clsqolm::eRCount() const
{
    return d->errors.count;
}

// File list.
QString clsqolm::Adresar(qint32 vz) const
{
    return d->files.read(vz, &tclsqolm::tDir);
}
void clsqolm::setAdresar(qint32 vz, const QString& vAdresar)
{
    d->files.write(vz, &tclsqolm::setTDir, vAdresar);
}
QString clsqolm::Soubor(qint32 vz) const
{
    return d->files.read(vz, &tclsqolm::tFile);
}
void clsqolm::setSoubor(qint32 vz, const QString& vSoubor)
{
    d->files.write(vz, &tclsqolm::setTFile, vSoubor);
}
QString clsqolm::Pripona(qint32 vz) const
{
    return d->files.read(vz, &tclsqolm::tExtension);
}
void clsqolm::setPripona(qint32 vz, const QString& vPripona)
{
    d->files.write(vz, &tclsqolm::setTExtension, vPripona);
}
EngineFlag clsqolm::Delete(qint32 vz) const
{
    return d->files.read(vz, &tclsqolm::tDelete);
}
void clsqolm::setDelete(qint32 vz, EngineFlag vDelete)
{
    d->files.write(vz, &tclsqolm::setTDelete, vDelete);
}
qint32 clsqolm::handle(qint32 vz) const
{
    return d->files.read(vz, &tclsqolm::tHandle);
}
void clsqolm::setHandle(qint32 vz, qint32 vHandle)
{
    d->files.write(vz, &tclsqolm::setTHandle, vHandle);
}
void clsqolm::Uvolni()
{
    d->files.empty();
}

// Destination list.
QString clsqolm::dWDir(qint32 vz) const
{
    return d->destinations.read(vz, &tclsqolm::tDir);
}
void clsqolm::setDWDir(qint32 vz, const QString& vdWDir)
{
    d->destinations.write(vz, &tclsqolm::setTDir, vdWDir);
}
QString clsqolm::dWExtension(qint32 vz) const
{
    return d->destinations.read(vz, &tclsqolm::tExtension);
}
void clsqolm::setDWExtension(qint32 vz, const QString& vdWExtension)
{
    d->destinations.write(vz, &tclsqolm::setTExtension, vdWExtension);
}
QString clsqolm::dWFullPath(qint32 vz) const
{
    return dWDir(vz) + QStringLiteral("/*.") + dWExtension(vz);
}
void clsqolm::dWClean()
{
    d->destinations.empty();
}
// Makes no check for an equal entry; a caller that wants unique pairs asks dWFindP first.
qint32 clsqolm::dWAdd(const QString& wD, const QString& wE)
{
    tclsqolm record;
    record.setTDir(wD);
    record.setTExtension(wE);
    return d->destinations.append(std::move(record));
}
qint32 clsqolm::dWRemove(qint32 dwP)
{
    return d->destinations.removeAt(dwP);
}
// Folder and extension must both match in the same record, and the first such record wins. With
// "/out" + "dxf" and "/out" + "dwg" listed, "/OUT" + "DWG" gives 2. The result 0 means not found,
// as list positions start at 1.
qint32 clsqolm::dWFindP(const QString& dwD, const QString& dwE) const
{
    const RecordList& list = d->destinations;
    // The stored count and the actual length are separate numbers; checking both keeps the index
    // inside the records even when the count is larger.
    for (qint32 position = 1; position <= list.count && position <= list.actualLength();
         ++position) {
        const tclsqolm& record = list.records[size_t(position - 1)];
        if (sameTextIgnoringCase(record.tDir(), dwD) &&
            sameTextIgnoringCase(record.tExtension(), dwE))
            return position;
    }
    return 0;
}

// Extension list.
QString clsqolm::fEExtension(qint32 vz) const
{
    return d->extensions.read(vz, &tclsqolm::tExtension);
}
void clsqolm::setFEExtension(qint32 vz, const QString& vfEExtension)
{
    d->extensions.write(vz, &tclsqolm::setTExtension, vfEExtension);
}
void clsqolm::fEClean()
{
    d->extensions.empty();
}
qint32 clsqolm::fEAdd(const QString& feE)
{
    tclsqolm record;
    record.setTExtension(feE);
    return d->extensions.append(std::move(record));
}
qint32 clsqolm::fERemove(qint32 feP)
{
    return d->extensions.removeAt(feP);
}
// Compares the whole text apart from case: "DXF" finds "dxf", but ".dxf" does not, because no dot
// is stripped.
qint32 clsqolm::fEFindP(const QString& feE) const
{
    const RecordList& list = d->extensions;
    for (qint32 position = 1; position <= list.count && position <= list.actualLength();
         ++position) {
        if (sameTextIgnoringCase(list.records[size_t(position - 1)].tExtension(), feE))
            return position;
    }
    return 0;
}

// Error list (the entries' texts and the log are in clsqolm_errors.cpp).
QString clsqolm::eRCaption(qint32 vz) const
{
    // An error's caption lives in the record's folder field, so this getter and its setter must
    // keep naming the same one.
    return d->errors.read(vz, &tclsqolm::tDir);
}
void clsqolm::setERCaption(qint32 vz, const QString& veRCaption)
{
    d->errors.write(vz, &tclsqolm::setTDir, veRCaption);
}
void clsqolm::eRClean()
{
    d->errors.empty();
}

void clsqolm::setClock(std::function<QDateTime()> clock)
{
    // Calling an empty std::function throws, so an empty argument puts the system clock back and
    // the stored clock stays callable.
    d->clock = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
}
void clsqolm::setErrorLogPath(const QString& path)
{
    // Stores only the override. errorLogPath() reads a different field, so the new path does not
    // show there straight away.
    d->logPathOverride = path;
}
QString clsqolm::errorLogPath() const
{
    return d->logPath;
}
