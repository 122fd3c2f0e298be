#include "shell/source_writer_check.h"

#include "platform/file_status.h"
#include "platform/path_codec.h"
#include "platform/watch_backend.h"

#include <QDir>

#include <cerrno>
#include <vector>

namespace
{

// A copy run asks about every file twice (before its copy and before its
// delete): /proc is scanned again when the scan at hand is older than this.
constexpr int64_t kOpenWriterScanAgeNs = 100 * 1000000;

} // namespace

SourceWriterCheck::SourceWriterCheck(Calls calls)
    : m_calls(std::move(calls)), m_openWriters(kOpenWriterScanAgeNs)
{
}

void SourceWriterCheck::setSource(const QString& folder, platform::WatchBackend* backend)
{
    m_folder = QDir::cleanPath(folder);
    m_backend = backend;
}

bool SourceWriterCheck::writerSeen(const QString& path,
                                   const platform::OpenWriterSnapshot* snapshot) const
{
    int error = 0;
    const platform::FileIdentity file = platform::fileStatus(path, &error);
    if (!file.isValid())
        return error != ENOENT; // a file that is gone has nothing left to lose
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    const bool inSource = slash >= 0 && !m_folder.isEmpty() && clean.left(slash) == m_folder;
    // A fresh look at /proc when some process may have opened the file since
    // the last look: inotify saw it opened and not yet closed, or there is
    // no change source to tell. (A listing cannot tell; its stability rule
    // covers a file changed within the last interval.)
    bool fresh = true;
    if (m_backend && inSource) {
        const QByteArray name = platform::encodePath(clean.mid(slash + 1));
        const bool written = m_backend->mayBeWriting(name);
        if (m_backend->hasPendingChange() && m_calls.changeWaiting)
            m_calls.changeWaiting();
        if (written)
            return true;
        fresh = m_backend->openSeen(name);
    }
    if (snapshot)
        return snapshot->holdsOpenForWriting(file.device, file.inode);
    return m_openWriters.holdsOpenForWriting(file.device, file.inode, fresh);
}

bool SourceWriterCheck::mayBeWriting(const QString& path) const
{
    const bool writing = writerSeen(path, nullptr);
    if (writing && m_held.insert(path).second && m_calls.heldBack)
        m_calls.heldBack();
    return writing;
}

bool SourceWriterCheck::recheckHeld()
{
    // One look at /proc for every file held.
    const platform::OpenWriterSnapshot snapshot = platform::OpenWriterSnapshot::take();
    bool freed = false;
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (writerSeen(*it, &snapshot)) {
            ++it;
            continue;
        }
        it = m_held.erase(it);
        freed = true;
    }
    return freed;
}
