/*
 * Decides whether a file is ready or has to wait, and remembers the ones that wait. readiness asks
 * first about a writer and then about the quiet time still left; a file that fails either goes
 * into m_held with the time of its next look. nextRecheckIn tells how long until the earliest of
 * those looks, and recheckHeld makes the ones that are due and says whether some file has stopped
 * waiting. The answers rest on the sources given to setSource, so a change of folder has to be
 * told there first.
 */
#include "shell/source_writer_guard.h"

#include "shell/watch_timing.h"

#include <algorithm>
#include <vector>

using watch_timing::kQuiet;
using watch_timing::kWriterLookEvery;

// calls.now must be set, as it is called without a test; heldBack and changeWaiting may be left
// empty.
SourceWriterGuard::SourceWriterGuard(WatchSystem& system, Calls calls)
    : m_system(system), m_evidence(system.writers()), m_calls(std::move(calls))
{
}

// The pointers are kept as given and used by later questions, so they must stay valid until the
// next call replaces them. Files already held stay held; forgetHeld is what drops them.
void SourceWriterGuard::setSource(const std::filesystem::path& folder, FolderEvents* events,
                                  const ChangeRecord* record, const ListingStability* listing)
{
    m_folder = folder;
    m_events = events;
    m_record = record;
    m_listing = listing;
    m_evidence.setSource(folder, events, listing != nullptr);
}

std::optional<EntryName> SourceWriterGuard::keyInSource(const std::filesystem::path& path) const
{
    // Only a file directly in the watched folder has a key. For any other, and while there is no
    // change record, the callers fall back on what m_evidence and the file's own times tell.
    if (!m_record || m_folder.empty() || !m_system.sameFolder(path.parent_path(), m_folder))
        return std::nullopt;
    return m_system.nameKey(path.filename().native());
}

bool SourceWriterGuard::listingShowsWriter(const std::filesystem::path& path) const
{
    if (!m_listing)
        return false;
    const std::optional<EntryName> key = keyInSource(path);
    if (!key)
        return false;
    ListingEntry entry;
    switch (m_system.lookAt(path, entry)) {
    case WatchSystem::Look::Gone:
        return false; // there is nothing left to protect
    // A file that cannot be looked at counts as being written: waiting costs a later look, while a
    // wrong "no" could take a file in mid-write.
    case WatchSystem::Look::Unknown:
        return true;
    case WatchSystem::Look::Present:
        break;
    }
    return m_listing->mayBeWriting(*key, &entry, m_calls.now(), std::chrono::system_clock::now());
}

// Takes the longest wait that any source of change times calls for, and never less than zero. With
// a quiet time of 1.25 s, a last change 0.5 s ago leaves 0.75 s. seen is null when no identity is
// at hand, as in recheckHeld.
SourceWriterGuard::Clock::duration SourceWriterGuard::quietLeft(const std::filesystem::path& path,
                                                                const FileIdentity* seen)
{
    const Clock::time_point now = m_calls.now();
    Clock::duration left{0};
    std::optional<Clock::time_point> last;
    if (const std::optional<EntryName> key = keyInSource(path))
        last = m_record->lastChange(*key);
    if (const std::optional<Clock::time_point> evidence = m_evidence.lastChangeSeen(path))
        last = std::max(last.value_or(*evidence), *evidence);
    if (last)
        left = std::max<Clock::duration>(left, *last + kQuiet - now);
    // The file's own times cover what the watch did not see: a change
    // before watching began, a write through another name. A time in the
    // future (a clock set back, another computer's clock) tells nothing of
    // how long ago the change was.
    const auto wallNow = std::chrono::system_clock::now();
    for (const auto time : m_evidence.changeTimes(path, seen)) {
        if (time <= wallNow)
            left = std::max<Clock::duration>(
                left, std::chrono::duration_cast<Clock::duration>(time + kQuiet - wallNow));
    }
    return left;
}

void SourceWriterGuard::hold(const std::filesystem::path& path, Reason reason,
                             Clock::time_point due)
{
    // try_emplace leaves an entry that exists untouched, so the old due time is still there to
    // compare with; sooner has to be worked out before it is overwritten.
    const auto [it, added] =
        m_held.try_emplace(m_system.nameKey(path.native()), Held{path, reason, due});
    const bool sooner = !added && due < it->second.due;
    if (!added) {
        it->second.reason = reason;
        it->second.due = due;
    }
    if (added && reason == Reason::Writer)
        m_evidence.newWriterHeld(due);
    // Called for a new file or an earlier due time, the two cases that can bring nextRecheckIn
    // forward. A later due time is stored without a call.
    if ((added || sooner) && m_calls.heldBack)
        m_calls.heldBack();
}

void SourceWriterGuard::sayWaitingChange()
{
    // Reading the events may have read a change too: it is reported once
    // the event loop runs, as a look of the watcher's would have.
    if (m_events && m_events->changeWaiting() && m_calls.changeWaiting)
        m_calls.changeWaiting();
}

SourceReadiness SourceWriterGuard::readiness(const std::filesystem::path& path,
                                             const FileIdentity& seen, bool leaseHeld)
{
    const Clock::time_point now = m_calls.now();
    if (leaseHeld) {
        // The kernel's answer: nobody has it open for writing; what the
        // system's own record had not settled is settled now.
        m_evidence.noWriterNow(path);
        sayWaitingChange();
    } else {
        // The listing is asked first, and when it shows a writer m_evidence is not asked at all.
        const bool written = listingShowsWriter(path) || m_evidence.writerSeen(path, seen);
        sayWaitingChange();
        if (written) {
            hold(path, Reason::Writer, now + kWriterLookEvery);
            return SourceReadiness::BeingWritten;
        }
    }
    // Having no writer is not enough, even under a lease: a file closed a moment ago still waits
    // out its quiet time, and its next look falls exactly at the end of it.
    if (const Clock::duration left = quietLeft(path, &seen); left > Clock::duration::zero()) {
        hold(path, Reason::NotQuiet, now + left);
        return SourceReadiness::NotQuietYet;
    }
    m_held.erase(m_system.nameKey(path.native()));
    if (const std::optional<EntryName> key = keyInSource(path))
        m_movedByRun.insert(*key);
    return SourceReadiness::Ready;
}

// For a caller that has found the writer itself: the file is held without asking any source again.
void SourceWriterGuard::noteBeingWritten(const std::filesystem::path& path)
{
    hold(path, Reason::Writer, m_calls.now() + kWriterLookEvery);
}

bool SourceWriterGuard::recheckHeld()
{
    const Clock::time_point now = m_calls.now();
    bool ready = false;
    std::vector<WriterRecheck> writers;
    // These point into m_held, so nothing may be inserted there while they are in use, and the
    // entries they point to are erased only after the last use.
    std::vector<Held*> quiet;
    for (auto it = m_held.begin(); it != m_held.end();) {
        Held& held = it->second;
        if (held.due > now) {
            ++it;
            continue;
        }
        // A file that is gone counts as a result too, so the caller hears true although nothing
        // became free to move.
        if (m_evidence.isGone(held.path)) {
            it = m_held.erase(it); // nothing left to wait for
            ready = true;
            continue;
        }
        if (held.reason == Reason::Writer && listingShowsWriter(held.path))
            held.due = now + kWriterLookEvery;
        else if (held.reason == Reason::Writer)
            writers.push_back({held.path, std::nullopt});
        else
            quiet.push_back(&held);
        ++it;
    }
    if (!writers.empty()) {
        // All due writers are asked about in one call, which sets askAgainAt for those that must
        // go on waiting.
        m_evidence.recheckWriters(writers, now);
        sayWaitingChange();
        for (const WriterRecheck& asked : writers) {
            Held& held = m_held.at(m_system.nameKey(asked.file.native()));
            if (asked.askAgainAt) {
                held.due = *asked.askAgainAt;
                continue;
            }
            // From here on the file's later looks skip the question about writers, unless hold
            // gives it that reason again.
            held.reason = Reason::NotQuiet; // no writer: only the quiet time is left
            quiet.push_back(&held);
        }
    }
    std::vector<EntryName> done;
    for (Held* held : quiet) {
        if (const Clock::duration left = quietLeft(held->path, nullptr);
            left > Clock::duration::zero()) {
            held->due = now + left;
            continue;
        }
        done.push_back(m_system.nameKey(held->path.native()));
    }
    for (const EntryName& key : done)
        m_held.erase(key);
    return ready || !done.empty();
}

std::optional<SourceWriterGuard::Clock::duration> SourceWriterGuard::nextRecheckIn() const
{
    // No value means no look is needed, which differs from zero: zero means that one is already
    // due. With looks due in 2 s and 0.3 s the answer is 0.3 s.
    if (m_held.empty())
        return std::nullopt;
    Clock::time_point due = Clock::time_point::max();
    for (const auto& [key, held] : m_held)
        due = std::min(due, held.due);
    return std::max(Clock::duration::zero(), due - m_calls.now());
}

void SourceWriterGuard::forgetHeld()
{
    // Both records are cleared together, since m_evidence was told of held writers through
    // newWriterHeld.
    m_held.clear();
    m_evidence.forgetHeld();
}
