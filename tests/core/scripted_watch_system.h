/*
 * Plays a folder watch from plain public fields that a test fills in: folders, listings, open
 * writers, change times. openEvents() hands the caller an Events object and keeps a bare pointer
 * to it, through which the test reaches deliver(). What is delivered gathers in one pending
 * record, a zero-delay timer on the test's clock then calls the ready handler, and collect()
 * empties the record. Questions about writers come back to the same object, so one set of fields
 * answers both interfaces.
 */
#pragma once

// A system for the directory watch whose notification and writer evidence
// the test plays: it delivers the changes it names, at the moments it
// chooses on the clocked timers, so that the core's rules of watching and
// holding files are seen on both editions alike.

#include "core/clocked_timers.h"

#include "shell/watch_system.h"

#include <map>
#include <memory>
#include <set>
#include <utility>

namespace core_test
{

class ScriptedWatchSystem final : public WatchSystem, public WriterEvidence
{
public:
    class Events final : public FolderEvents
    {
    public:
        Events(ScriptedWatchSystem& system, TimerSource& timers)
            : m_system(system), m_call(timers.makeOneShot([this] { callReady(); }))
        {
            // The system must outlive this object, as the destructor writes to it again.
            m_system.m_events = this;
        }
        ~Events() override { m_system.m_events = nullptr; }
        // The system and the timer's callback both hold this object's address, so it must not be
        // copied.
        Events(const Events&) = delete;
        Events& operator=(const Events&) = delete;

        void setReadyHandler(std::function<void()> ready) override { m_ready = std::move(ready); }
        void setReadyPaused(bool paused) override
        {
            // Pausing leaves a started timer running, and callReady() then returns early. Resuming
            // starts a new call if something still waits.
            m_paused = paused;
            callSoon();
        }
        Found collect() override { return std::exchange(m_pending, {}); }

        // What the system saw happen: it calls from the event loop.
        void deliver(const Found& found)
        {
            // Flags add up and names are appended, duplicates included, so two deliveries before
            // the timer fires give one call and one collect() with both.
            m_pending.changed = m_pending.changed || found.changed;
            m_pending.overflowed = m_pending.overflowed || found.overflowed;
            m_pending.lost = m_pending.lost || found.lost;
            m_pending.names.insert(m_pending.names.end(), found.names.begin(), found.names.end());
            m_pending.removed.insert(m_pending.removed.end(), found.removed.begin(),
                                     found.removed.end());
            callSoon();
        }
        int calls() const { return m_calls; }

    private:
        // Names or an overflow alone start no call; they stay pending until changed or lost is set
        // too.
        bool waiting() const { return m_pending.changed || m_pending.lost; }
        void callSoon()
        {
            if (!m_paused && waiting() && !m_call->isActive())
                m_call->startIn(std::chrono::milliseconds(0));
        }
        void callReady()
        {
            // A pause or a collect() may have come between the timer's start and now.
            if (m_paused || !waiting())
                return;
            ++m_calls;
            // The copy keeps the function alive should the handler replace it or destroy this
            // object.
            const std::function<void()> ready = m_ready;
            if (ready)
                ready();
        }

        ScriptedWatchSystem& m_system;
        std::unique_ptr<OneShotTimer> m_call;
        std::function<void()> m_ready;
        bool m_paused = false;
        Found m_pending;
        int m_calls = 0;
    };

    explicit ScriptedWatchSystem(ClockedTimers& timers) : m_timers(timers) {}

    // The folders that exist; a folder that refuses notification is listed.
    std::set<std::filesystem::path> folders;
    // Holds for all folders at once; list() still answers for them.
    bool refusesNotification = false;
    // What a listing of each folder shows.
    std::map<std::filesystem::path, FolderListing> listings;
    // Files a writer has open, files gone, and each file's own change times.
    std::set<std::filesystem::path> written;
    std::set<std::filesystem::path> gone;
    std::map<std::filesystem::path, std::vector<WallClock::time_point>> times;

    Events* events() const { return m_events; }
    int listingsTaken() const { return m_listingsTaken; }

    Opening openEvents(const std::filesystem::path& folder,
                       std::unique_ptr<FolderEvents>& events) override
    {
        // The old object goes first: its destructor clears m_events, which would otherwise wipe
        // out the new object's registration.
        events.reset();
        if (!folders.contains(folder))
            return Opening::Missing;
        if (refusesNotification)
            return Opening::Refused;
        events = std::make_unique<Events>(*this, m_timers);
        return Opening::Opened;
    }
    std::optional<FolderListing> list(const std::filesystem::path& folder) override
    {
        if (!folders.contains(folder))
            return std::nullopt;
        ++m_listingsTaken;
        // An existing folder without a scripted listing gets an empty one.
        return listings[folder];
    }
    Look lookAt(const std::filesystem::path& file, ListingEntry& entry) override
    {
        const auto listing = listings.find(file.parent_path());
        if (listing == listings.end())
            return Look::Gone;
        const auto found = listing->second.entries.find(file.filename().native());
        if (found == listing->second.entries.end())
            return Look::Gone;
        entry = found->second;
        return Look::Present;
    }
    bool folderExists(const std::filesystem::path& folder) override
    {
        return folders.contains(folder);
    }
    EntryName nameKey(const EntryName& name) const override { return name; }
    bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) const override
    {
        return a == b;
    }
    WriterEvidence& writers() override { return *this; }

    void setSource(const std::filesystem::path&, FolderEvents*, bool) override {}
    bool writerSeen(const std::filesystem::path& file, const FileIdentity&) override
    {
        return written.contains(file);
    }
    // Does not touch written; the test itself must erase a file whose writer has finished.
    void noWriterNow(const std::filesystem::path&) override {}
    void recheckWriters(std::vector<WriterRecheck>& files, Clock::time_point now) override
    {
        for (WriterRecheck& asked : files) {
            // Counts files, not calls: three files in one call add 3.
            ++writerRechecks;
            if (written.contains(asked.file))
                asked.askAgainAt = now + std::chrono::milliseconds(1500);
        }
    }
    std::vector<WallClock::time_point> changeTimes(const std::filesystem::path& file,
                                                   const FileIdentity*) override
    {
        return times[file];
    }
    bool isGone(const std::filesystem::path& file) override { return gone.contains(file); }

    int writerRechecks = 0;

private:
    ClockedTimers& m_timers;
    // Not owned; null before the first opening and once the current Events is destroyed.
    Events* m_events = nullptr;
    int m_listingsTaken = 0;
};

} // namespace core_test
