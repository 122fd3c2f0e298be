#pragma once

// Whether the kernel is breaking a lease on a file, as /proc/locks shows
// it: a writer waits in its open until the lease holder gives it up.

#include <QFile>
#include <QString>

#include <sys/stat.h>

inline bool LeaseBreaking(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inode = ":" + QByteArray::number(qulonglong(info.st_ino)) + " ";
    for (const QByteArray& line : locks.readAll().split('\n')) {
        if (line.contains("LEASE") && line.contains("BREAK") && line.contains(inode))
            return true;
    }
    return false;
}
