#include "platform/durability.h"
#include "platform/path_codec.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{

int openFolder(const QString& folder, quint64* device)
{
    const QByteArray name = encodePath(folder);
    int fd = open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A drop folder that we may write into but not list: any descriptor on
    // its file system serves the flush, so take an unnamed file there,
    // which vanishes when it is closed.
    if (fd < 0 && errno == EACCES)
        fd = open(name.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return -1;
    struct stat info;
    if (fstat(fd, &info) != 0) {
        close(fd);
        return -1;
    }
    *device = static_cast<quint64>(info.st_dev);
    return fd;
}

} // namespace

DurabilityBatch::~DurabilityBatch()
{
    for (const int fd : std::as_const(m_handles))
        close(fd);
}

void DurabilityBatch::watchFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    quint64 device = 0;
    const int fd = openFolder(folder, &device);
    if (fd < 0)
        return;
    if (m_handles.contains(device)) {
        close(fd);
        return;
    }
    m_handles.insert(device, fd);
}

void DurabilityBatch::noteCopy(quint64 device, const QString& folder)
{
    m_used.insert(device);
    if (!m_handles.contains(device))
        watchFolder(folder);
}

QHash<quint64, int> DurabilityBatch::flush()
{
    QHash<quint64, int> failures;
    for (const quint64 device : std::as_const(m_used)) {
        const auto handle = m_handles.constFind(device);
        if (handle == m_handles.constEnd()) {
            failures.insert(device, EBADF);
            continue;
        }
        // syncfs writes out the whole file system the folder lives on, file
        // data and directory entries, and reports write errors met since
        // the folder was opened.
        if (syncfs(handle.value()) != 0)
            failures.insert(device, errno);
    }
    m_used.clear();
    return failures;
}

} // namespace platform
