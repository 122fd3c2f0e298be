#pragma once

// The Linux edition's folder watcher as the tests make it: on Qt's event
// loop as the application makes it, or on the test's clock with its
// descriptors served when the test says so.

#include "core/clocked_timers.h"

#include "platform/linux/readable_notifier.h"
#include "shell/folder_watcher.h"
#include "shell/linux/linux_watch_system.h"
#include "shell/qt/qt_readable_notifiers.h"
#include "shell/qt/qt_timers.h"
#include "shell/watch_timing.h"

#include <poll.h>

#include <functional>
#include <memory>
#include <vector>

namespace test_support
{

// Notifiers that call only when serve() finds their descriptor readable.
class PolledNotifiers final : public platform::ReadableNotifiers
{
public:
    std::unique_ptr<platform::ReadableNotifier> watch(int fd, std::function<void()> ready) override
    {
        auto entry = std::make_shared<Entry>(Entry{fd, std::move(ready)});
        m_entries.push_back(entry);
        return std::make_unique<Notifier>(entry);
    }
    // Calls each notifier whose descriptor has something to read, once.
    void serve()
    {
        std::erase_if(m_entries, [](const auto& entry) { return !entry->alive; });
        const std::vector<std::shared_ptr<Entry>> entries = m_entries;
        for (const std::shared_ptr<Entry>& entry : entries) {
            pollfd readable{entry->fd, POLLIN, 0};
            if (!entry->alive || entry->paused || ::poll(&readable, 1, 0) != 1)
                continue;
            // A copy: the call may destroy the notifier.
            const std::function<void()> ready = entry->ready;
            ready();
        }
    }

private:
    struct Entry {
        int fd;
        std::function<void()> ready;
        bool paused = false;
        bool alive = true;
    };
    class Notifier final : public platform::ReadableNotifier
    {
    public:
        explicit Notifier(std::shared_ptr<Entry> entry) : m_entry(std::move(entry)) {}
        ~Notifier() override { m_entry->alive = false; }
        Notifier(const Notifier&) = delete;
        Notifier& operator=(const Notifier&) = delete;
        void setPaused(bool paused) override { m_entry->paused = paused; }

    private:
        std::shared_ptr<Entry> m_entry;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
};

// What a watcher reported, counted; changed may do more.
struct WatchReports {
    int changes = 0;
    int ready = 0;
    int opened = 0;
    int missing = 0;
    std::function<void()> onChange;

    FolderWatcher::Calls calls()
    {
        return {.changed =
                    [this] {
                        ++changes;
                        if (onChange)
                            onChange();
                    },
                .heldFilesReady = [this] { ++ready; },
                .opened = [this] { ++opened; },
                .folderMissing = [this] { ++missing; }};
    }
};

// On Qt's event loop.
struct QtLoopWatch {
    explicit QtLoopWatch(FolderWatcher::Options options = {})
        : watcher(timers, system, reports.calls(), options)
    {
    }

    QtTimerSource timers;
    QtReadableNotifiers notifiers;
    LinuxWatchSystem system{notifiers};
    WatchReports reports;
    FolderWatcher watcher;
};

// On the test's clock: tick() is one open tick's time, in which the
// descriptors that have something to read are served.
struct TickedWatch {
    explicit TickedWatch(FolderWatcher::Options options = {})
        : watcher(timers, system, reports.calls(), options)
    {
    }

    // One tick; the number of changes it reported.
    int tick()
    {
        const int before = reports.changes;
        timers.advanceTo(timers.elapsed() + watch_timing::kOpenEvery);
        notifiers.serve();
        timers.advanceTo(timers.elapsed()); // what the serve asked for at once
        return reports.changes - before;
    }

    core_test::ClockedTimers timers;
    PolledNotifiers notifiers;
    LinuxWatchSystem system{notifiers};
    WatchReports reports;
    FolderWatcher watcher;
};

} // namespace test_support
