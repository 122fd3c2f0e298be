#include "shell/windows/notified_folder.h"

#include "platform/windows/extended_path.h"
#include "shell/windows/name_case.h"

#include <utility>

NotifiedFolder::NotifiedFolder(EventLoop& loop, std::filesystem::path folder,
                               std::unique_ptr<FolderChangeSource> source)
    : m_loop(loop), m_folder(std::move(folder)), m_source(std::move(source))
{
    m_wait = m_loop.addWait(m_source->event(), [this] { callReady(); });
    watchParent();
}

NotifiedFolder::~NotifiedFolder()
{
    if (m_parentWait)
        m_loop.removeWait(*m_parentWait);
    if (m_wait)
        m_loop.removeWait(*m_wait);
}

void NotifiedFolder::watchParent()
{
    const std::filesystem::path parent = m_folder.parent_path();
    if (parent.empty() || parent == m_folder)
        return; // a drive's root goes with its drive
    if (FolderChangeSource::open(parent, m_parentSource, FolderChangeSource::kFolderNames) ==
        FolderChangeSource::Opening::Opened)
        m_parentWait = m_loop.addWait(m_parentSource->event(), [this] { onParentSignalled(); });
}

void NotifiedFolder::setReadyHandler(std::function<void()> ready)
{
    m_ready = std::move(ready);
}

void NotifiedFolder::setReadyPaused(bool paused)
{
    // A signal that came meanwhile is served once enabled again.
    if (m_wait)
        m_loop.enableWait(*m_wait, !paused);
    if (m_parentWait)
        m_loop.enableWait(*m_parentWait, !paused);
}

void NotifiedFolder::callReady()
{
    // A copy: the call may destroy this.
    const std::function<void()> ready = m_ready;
    if (ready)
        ready();
}

void NotifiedFolder::onParentSignalled()
{
    if (!m_parentSource)
        return;
    const FolderChangeSource::Found found = m_parentSource->collect();
    bool mine = found.overflowed || found.lost;
    for (const std::wstring& name : found.names)
        mine = mine || win32::nameKey(name) == win32::nameKey(m_folder.filename().native());
    if (found.lost) {
        // The parent's own watch ended; the folder's goes on.
        m_loop.removeWait(*m_parentWait);
        m_parentWait.reset();
        m_parentSource.reset();
    }
    // Gone, renamed away, or another folder now under its name.
    if (mine && FolderChangeSource::identityOf(m_folder) != m_source->identity()) {
        m_lostByParent = true;
        callReady();
    }
}

FolderEvents::Found NotifiedFolder::collect()
{
    const FolderChangeSource::Found seen = m_source->collect();
    Found found{.changed = seen.changed,
                .overflowed = seen.overflowed,
                .lost = seen.lost || m_lostByParent,
                .names = seen.names,
                .removed = seen.removed};
    // A folder deleted or renamed away may still answer on its handle.
    if (seen.changed && !found.lost &&
        GetFileAttributesW(platform::extendedPath(m_folder).c_str()) == INVALID_FILE_ATTRIBUTES)
        found.lost = true;
    return found;
}
