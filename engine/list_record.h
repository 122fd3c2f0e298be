#pragma once

#include <QString>
#include <QtGlobal>

// One entry of any engine list: a plain record without checks.
class ListRecord
{
public:
    const QString& folder() const { return m_dir; }
    void setFolder(const QString& vtDir) { m_dir = vtDir; }
    const QString& file() const { return m_file; }
    void setFile(const QString& vtFile) { m_file = vtFile; }
    const QString& extension() const { return m_extension; }
    void setExtension(const QString& vtExtension) { m_extension = vtExtension; }
    bool toDelete() const { return m_delete; }
    void setToDelete(bool vtDelete) { m_delete = vtDelete; }
    qint32 failureMark() const { return m_handle; }
    void setFailureMark(qint32 vtHandle) { m_handle = vtHandle; }

private:
    QString m_dir;
    QString m_file;
    QString m_extension;
    bool m_delete = false;
    qint32 m_handle = 0;
};
