#pragma once

#include <QString>
#include <QtGlobal>

// True/false as the engine exposes it: true is -1 (all bits set), false 0.
using EngineFlag = qint16;
inline constexpr EngineFlag kEngineTrue = -1;
inline constexpr EngineFlag kEngineFalse = 0;

// One entry of any engine list: a plain record without checks.
class tclsqolm
{
public:
    const QString& tDir() const { return m_dir; }
    void setTDir(const QString& vtDir) { m_dir = vtDir; }
    const QString& tFile() const { return m_file; }
    void setTFile(const QString& vtFile) { m_file = vtFile; }
    const QString& tExtension() const { return m_extension; }
    void setTExtension(const QString& vtExtension) { m_extension = vtExtension; }
    EngineFlag tDelete() const { return m_delete; }
    void setTDelete(EngineFlag vtDelete) { m_delete = vtDelete; }
    qint32 tHandle() const { return m_handle; }
    void setTHandle(qint32 vtHandle) { m_handle = vtHandle; }

private:
    QString m_dir;
    QString m_file;
    QString m_extension;
    EngineFlag m_delete = kEngineFalse;
    qint32 m_handle = 0;
};
