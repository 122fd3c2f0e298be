#pragma once

#include "shell/watch_system.h"
#include "shell/windows/event_loop.h"
#include "shell/windows/folder_change_source.h"

#include <memory>
#include <optional>

// A folder's change notification served by the event loop, with a second
// one on its parent folder: a folder deleted or renamed away tells its own
// handle nothing, so the parent tells when the folder's name comes to name
// another folder or none.
class NotifiedFolder final : public FolderEvents
{
public:
    NotifiedFolder(EventLoop& loop, std::filesystem::path folder,
                   std::unique_ptr<FolderChangeSource> source);
    ~NotifiedFolder() override;
    NotifiedFolder(const NotifiedFolder&) = delete;
    NotifiedFolder& operator=(const NotifiedFolder&) = delete;

    void setReadyHandler(std::function<void()> ready) override;
    void setReadyPaused(bool paused) override;
    Found collect() override;

private:
    void watchParent();
    void onParentSignalled();
    void callReady();

    EventLoop& m_loop;
    std::filesystem::path m_folder;
    std::unique_ptr<FolderChangeSource> m_source;
    std::optional<EventLoop::WaitId> m_wait;
    std::unique_ptr<FolderChangeSource> m_parentSource;
    std::optional<EventLoop::WaitId> m_parentWait;
    std::function<void()> m_ready;
    // The parent showed the folder gone, renamed away or replaced.
    bool m_lostByParent = false;
};
