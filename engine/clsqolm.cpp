// Placeholder bodies so the library builds while the engine is written.
#include "engine/clsqolm.h"

struct clsqolm::State {};

clsqolm::clsqolm() : d(std::make_unique<State>()) {}
clsqolm::~clsqolm() = default;

EngineFlag clsqolm::CRun() const { return {}; }
QString clsqolm::DFrom() const { return {}; }
void clsqolm::setDFrom(const QString& /*vDFrom*/) {}
QString clsqolm::DBackup() const { return {}; }
void clsqolm::setDBackup(const QString& /*vDBackup*/) {}
qint16 clsqolm::DBEnable() const { return {}; }
void clsqolm::setDBEnable(qint16 /*vDBEnable*/) {}
qint32 clsqolm::Pozice() const { return {}; }
qint32 clsqolm::Celkem() const { return {}; }
qint32 clsqolm::dWPosition() const { return {}; }
qint32 clsqolm::dWCount() const { return {}; }
qint32 clsqolm::fEPosition() const { return {}; }
qint32 clsqolm::fECount() const { return {}; }
qint32 clsqolm::eRPosition() const { return {}; }
qint32 clsqolm::eRCount() const { return {}; }
QString clsqolm::Adresar(qint32 /*vz*/) const { return {}; }
void clsqolm::setAdresar(qint32 /*vz*/, const QString& /*vAdresar*/) {}
QString clsqolm::Soubor(qint32 /*vz*/) const { return {}; }
void clsqolm::setSoubor(qint32 /*vz*/, const QString& /*vSoubor*/) {}
QString clsqolm::Pripona(qint32 /*vz*/) const { return {}; }
void clsqolm::setPripona(qint32 /*vz*/, const QString& /*vPripona*/) {}
EngineFlag clsqolm::Delete(qint32 /*vz*/) const { return {}; }
void clsqolm::setDelete(qint32 /*vz*/, EngineFlag /*vDelete*/) {}
qint32 clsqolm::handle(qint32 /*vz*/) const { return {}; }
void clsqolm::setHandle(qint32 /*vz*/, qint32 /*vHandle*/) {}
void clsqolm::Uvolni() {}
QString clsqolm::dWDir(qint32 /*vz*/) const { return {}; }
void clsqolm::setDWDir(qint32 /*vz*/, const QString& /*vdWDir*/) {}
QString clsqolm::dWExtension(qint32 /*vz*/) const { return {}; }
void clsqolm::setDWExtension(qint32 /*vz*/, const QString& /*vdWExtension*/) {}
QString clsqolm::dWFullPath(qint32 /*vz*/) const { return {}; }
void clsqolm::dWClean() {}
qint32 clsqolm::dWAdd(const QString& /*wD*/, const QString& /*wE*/) { return {}; }
qint32 clsqolm::dWRemove(qint32 /*dwP*/) { return {}; }
qint32 clsqolm::dWFindP(const QString& /*dwD*/, const QString& /*dwE*/) const { return {}; }
QString clsqolm::fEExtension(qint32 /*vz*/) const { return {}; }
void clsqolm::setFEExtension(qint32 /*vz*/, const QString& /*vfEExtension*/) {}
void clsqolm::fEClean() {}
qint32 clsqolm::fEAdd(const QString& /*feE*/) { return {}; }
qint32 clsqolm::fERemove(qint32 /*feP*/) { return {}; }
qint32 clsqolm::fEFindP(const QString& /*feE*/) const { return {}; }
QString clsqolm::eRCaption(qint32 /*vz*/) const { return {}; }
void clsqolm::setERCaption(qint32 /*vz*/, const QString& /*veRCaption*/) {}
void clsqolm::eRClean() {}
QString clsqolm::eRFullList() const { return {}; }
qint32 clsqolm::fCopyFiles() { return {}; }
QString clsqolm::fErrorS(qint32 /*ves*/) const { return {}; }
EngineFlag clsqolm::fGetFileExist(const QString& /*feName*/) const { return {}; }
