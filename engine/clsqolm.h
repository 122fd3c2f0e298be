#pragma once

#include "engine/tclsqolm.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

// The copy engine: the configuration a copy run needs (source folder,
// backup folder and switch, destinations, extensions) and the file list
// and error list of the last run.
//
// Positions count from 1. Each list keeps a stored count that bounds
// positions; a read beyond it gives an empty value, a write there is
// ignored, and position 0 reads and writes a loose value kept outside
// the list.
class clsqolm
{
public:
    clsqolm();
    ~clsqolm();
    clsqolm(const clsqolm&) = delete;
    clsqolm& operator=(const clsqolm&) = delete;

    // Simple state.
    EngineFlag CRun() const;
    QString DFrom() const;
    void setDFrom(const QString& vDFrom);
    QString DBackup() const;
    void setDBackup(const QString& vDBackup);
    qint16 DBEnable() const;
    void setDBEnable(qint16 vDBEnable);

    qint32 Pozice() const;
    qint32 Celkem() const;
    qint32 dWPosition() const;
    qint32 dWCount() const;
    qint32 fEPosition() const;
    qint32 fECount() const;
    qint32 eRPosition() const;
    qint32 eRCount() const;

    // File list (filled by a copy run).
    QString Adresar(qint32 vz) const;
    void setAdresar(qint32 vz, const QString& vAdresar);
    QString Soubor(qint32 vz) const;
    void setSoubor(qint32 vz, const QString& vSoubor);
    QString Pripona(qint32 vz) const;
    void setPripona(qint32 vz, const QString& vPripona);
    EngineFlag Delete(qint32 vz) const;
    void setDelete(qint32 vz, EngineFlag vDelete);
    qint32 handle(qint32 vz) const;
    void setHandle(qint32 vz, qint32 vHandle);
    void Uvolni();

    // Destination list.
    QString dWDir(qint32 vz) const;
    void setDWDir(qint32 vz, const QString& vdWDir);
    QString dWExtension(qint32 vz) const;
    void setDWExtension(qint32 vz, const QString& vdWExtension);
    QString dWFullPath(qint32 vz) const;
    void dWClean();
    qint32 dWAdd(const QString& wD, const QString& wE);
    qint32 dWRemove(qint32 dwP);
    qint32 dWFindP(const QString& dwD, const QString& dwE) const;

    // Extension list.
    QString fEExtension(qint32 vz) const;
    void setFEExtension(qint32 vz, const QString& vfEExtension);
    void fEClean();
    qint32 fEAdd(const QString& feE);
    qint32 fERemove(qint32 feP);
    qint32 fEFindP(const QString& feE) const;

    // Error list.
    QString eRCaption(qint32 vz) const;
    void setERCaption(qint32 vz, const QString& veRCaption);
    void eRClean();
    QString eRFullList() const;

    // One copy run; returns the number of failures it recorded.
    qint32 fCopyFiles();

    // The system's message text for an error code, with its trailing line
    // break; 0 means the code the most recent platform call left.
    QString fErrorS(qint32 ves) const;
    // Whether the path (wildcards allowed) names anything that exists.
    EngineFlag fGetFileExist(const QString& feName) const;

    // The clock that stamps the error log's sections (local time); by
    // default the system clock. Tests set their own.
    void setClock(std::function<QDateTime()> clock);
    // Where the error log goes. Empty (the default): fixed at the start of
    // every run as "LogError.ini" in the program's folder, or in the
    // per-user state folder when the program's folder is not writable.
    void setErrorLogPath(const QString& path);
    // The log path the last run used ("" before the first run).
    QString errorLogPath() const;

private:
    enum class FailureKind { Destination, Backup };

    qint32 fListFiles();
    qint32 fExtensionListed(const QString& ext) const;
    static QString fGetExtension(const QString& name);
    // Appends an error entry (reason for the code, marker, path) and
    // writes its log line.
    void recordFailure(FailureKind kind, const QString& path, qint32 code);

    struct State;
    std::unique_ptr<State> d;
};
