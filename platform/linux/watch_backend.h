#pragma once

#include "platform/linux/dir_watch_result.h"

#include <QByteArray>

#include <functional>

namespace platform
{

// How often a folder is compared by listing where no change notification
// serves, and how long a file must look the same there before a copy run
// may move it.
inline constexpr int kListingIntervalMs = 1500;

// One way of noticing changes in one folder (not its subfolders), and of
// telling from what it saw whether a writer may still be at work on one of
// its files. Two kinds exist: inotify, which calls its ready handler from
// the event loop when something happened, and the listing comparison,
// which must be looked at every kListingIntervalMs.
class WatchBackend
{
public:
    virtual ~WatchBackend() = default;

    // What came since the previous look; never blocks.
    virtual DirWatchPoll poll() = 0;
    // Whether nothing tells when there is something to look at, so that
    // the backend must be looked at every kListingIntervalMs.
    virtual bool needsRegularLooks() const = 0;
    // Calls ready from the event loop whenever there is something to look
    // at, from now until the backend closes (set it after opening). A
    // backend that needsRegularLooks() never calls it. ready may close or
    // destroy the backend.
    virtual void setReadyHandler(std::function<void()> ready) = 0;
    // While paused, ready is not called; once resumed, what came meanwhile
    // calls it at once.
    virtual void setReadyPaused(bool paused) = 0;
    // Whether changes are found by comparing listings.
    virtual bool comparesListing() const = 0;

    // Whether, by what this backend saw, a writer may still be at work on
    // the entry name of the folder. Brings its knowledge up to date first;
    // what that finds is kept for the next poll().
    virtual bool mayBeWriting(const QByteArray& name) = 0;
    // Whether the backend saw the entry opened, by any process, and not yet
    // closed since watching began (as far as it can tell; a listing cannot).
    virtual bool openSeen(const QByteArray& name) const = 0;
    // A change was found by mayBeWriting() and not yet handed out by poll().
    virtual bool hasPendingChange() const = 0;

    // Whether what this backend saw cannot tell about the entry's writers
    // (events were dropped since its last known state): only a fresh answer
    // of the kernel (a lease, /proc), or a whole quiet interval, may free it.
    virtual bool writersUnknown(const QByteArray& name) const = 0;
    // A fresh answer of the kernel found no writer of the entry now: its
    // state is known again, as that of a file nobody writes.
    virtual void confirmNoWriter(const QByteArray& name) = 0;
    // Monotonic time (CLOCK_MONOTONIC, ns) of the latest change this backend
    // saw of the entry (written, created, renamed in, attributes; dropped
    // events count as a change of every entry), or 0 when it saw none.
    virtual qint64 lastChangeNs(const QByteArray& name) const = 0;
};

} // namespace platform
