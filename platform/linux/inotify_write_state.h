#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform
{

// Which names of one watched folder may still be open for writing, from the
// folder's inotify events. inotify reports the opens, writes and closes of
// every local process, whoever runs it, but an open does not say its mode,
// and the kernel merges an event into the last unread one when both are the
// same (two opens of a name read as one). So the count of opens errs both
// ways, and every rule leans towards "a writer may be at work":
// - a name counts as written once it was modified, or opened by its creator
//   (the open read together with its creation), until a close after
//   writing leaves no counted open;
// - a write while no open is counted reveals an open the count missed, and
//   counts as one;
// - a read-only open ends with its own kind of close and never counts as a
//   writer.
// When events were dropped, or a file came in from outside the folder, the
// events cannot tell: the name is unknown until a fresh answer of the kernel
// confirms that nobody writes it. Files opened before the watch began,
// writes made through another hard link, and writes through a shared
// mapping (which raise no event at all) are not seen here.
class InotifyWriteState
{
public:
    // A name with nothing open and no writer, untouched for this long, is
    // forgotten: it then answers as never changed, which is as good for a
    // quiet rule of a few seconds.
    static constexpr int64_t kForgetIdleNs = int64_t(10) * 1000000000;

    // Takes one event of the folder's watch (mask, cookie and name as inotify
    // gives them), read at nowNs (CLOCK_MONOTONIC). All events of one read
    // must carry the same time: an open read together with the creation of
    // its name is taken as the creator's.
    void note(uint32_t mask, uint32_t cookie, const std::string& name, int64_t nowNs);
    // A fresh answer of the kernel (a lease, a complete look at /proc) found
    // no writer of name: what the events said of it starts anew. Events that
    // were still waiting to be read when that answer came must be noted only
    // after this.
    void confirmNoWriter(const std::string& name, int64_t nowNs);
    // A new watch: nothing was seen yet.
    void reset();

    // Some event says a writer is at work on name.
    bool mayBeWriting(const std::string& name) const;
    // Opened since the watch began and not yet closed, as far as counted.
    bool isOpen(const std::string& name) const;
    // The events cannot tell about the writers of name (some were dropped,
    // or it came in from outside): only a fresh answer of the kernel, or a
    // whole quiet interval, may free it.
    bool writersUnknown(const std::string& name) const;
    // Time of the latest change of name (created, written, closed after
    // writing, renamed in, attributes) or of the latest dropping of events,
    // whichever is later; 0 when none is known.
    int64_t lastChangeNs(const std::string& name) const;
    // How many names are followed, for checking that idle ones are let go.
    size_t followedNames() const { return m_names.size(); }

private:
    struct NameState {
        int opens = 0;          // opens counted minus closes seen, never below 0
        bool written = false;   // a writer is at work, by the events
        bool byCreator = false; // written only because its creator opened it
        bool created = false;   // created, not yet opened
        bool unknown = false;   // the events cannot tell (see writersUnknown)
        int64_t createdNs = 0;  // the read that brought its creation
        int64_t changedNs = 0;  // its latest change
        int64_t touchedNs = 0;  // its latest event or confirmation
    };
    NameState stateOf(const std::string& name) const;
    void noteEventsDropped(int64_t nowNs);
    void forgetIdle(int64_t nowNs);
    bool idle(const NameState& state) const;

    std::unordered_map<std::string, NameState> m_names;
    // States of names renamed away, by the rename's cookie, for the name
    // they get when the rename stays inside the folder.
    std::unordered_map<uint32_t, NameState> m_moving;
    // Events were dropped since the watch began: every name not confirmed
    // since is unknown, also those never seen.
    bool m_eventsDropped = false;
    int64_t m_droppedNs = 0;
    int64_t m_forgotNs = 0; // the latest look for idle names
};

} // namespace platform
