#pragma once

#include <QString>
#include <QtGlobal>

// One entry of any engine list: a plain record without checks.
class ListRecord
{
public:
    const QString& folder() const { return m_folder; }
    void setFolder(const QString& folder) { m_folder = folder; }
    const QString& file() const { return m_file; }
    void setFile(const QString& file) { m_file = file; }
    const QString& extension() const { return m_extension; }
    void setExtension(const QString& extension) { m_extension = extension; }
    bool toDelete() const { return m_toDelete; }
    void setToDelete(bool toDelete) { m_toDelete = toDelete; }
    qint32 failureMark() const { return m_failureMark; }
    void setFailureMark(qint32 failureMark) { m_failureMark = failureMark; }

private:
    QString m_folder;
    QString m_file;
    QString m_extension;
    bool m_toDelete = false;
    qint32 m_failureMark = 0;
};
