#include "platform/linux/inotify_write_state.h"

#include <sys/inotify.h>

namespace platform
{

namespace
{
// Renames out of the folder leave their cookie behind; keep only a few.
constexpr size_t kMaxMoving = 64;
// Idle names are looked for at most this often.
constexpr int64_t kForgetEveryNs = int64_t(1) * 1000000000;
// What our own copy does to a file (opens, reads, closes without writing)
// is no change of it.
constexpr uint32_t kChangeMask = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_ATTRIB;
} // namespace

InotifyWriteState::NameState InotifyWriteState::stateOf(const std::string& name) const
{
    const auto found = m_names.find(name);
    if (found != m_names.end())
        return found->second;
    return NameState{.unknown = m_eventsDropped};
}

void InotifyWriteState::note(uint32_t mask, uint32_t cookie, const std::string& name, int64_t nowNs)
{
    if (mask & IN_Q_OVERFLOW) {
        noteEventsDropped(nowNs);
        return;
    }
    forgetIdle(nowNs);
    if (name.empty() || (mask & IN_ISDIR))
        return;
    NameState state = stateOf(name);
    if (mask & IN_CREATE) {
        // A new file of that name: what was known belongs to one gone.
        state = NameState{.created = true, .unknown = m_eventsDropped, .createdNs = nowNs};
    }
    if (mask & IN_OPEN) {
        ++state.opens;
        // The creator's open comes with the creation, in the same read; a
        // later open (a reader, our own copy of a file linked in) may be
        // read-only.
        if (state.created && state.createdNs == nowNs) {
            state.written = true;
            state.byCreator = true;
        }
        state.created = false;
    }
    if (mask & IN_MODIFY) {
        // Written while no open is counted: an open was merged into
        // another one, or made before the watch began.
        if (state.opens == 0)
            state.opens = 1;
        state.written = true;
        state.byCreator = false;
        state.created = false;
    }
    if (mask & IN_CLOSE_WRITE) {
        // A close after writing ends the writing once no counted open is
        // left; with several writers, the last one to close ends it. Two
        // closes merged into one leave an open counted: the name stays
        // written until a fresh answer of the kernel says otherwise.
        state.opens = state.opens > 0 ? state.opens - 1 : 0;
        if (state.opens == 0) {
            state.written = false;
            state.byCreator = false;
        }
    }
    if (mask & IN_CLOSE_NOWRITE) {
        state.opens = state.opens > 0 ? state.opens - 1 : 0;
        // The open taken for the creator's was read-only, or the creator's
        // open was merged with a reader's and is still open: which one,
        // the events cannot tell.
        if (state.opens == 0 && state.byCreator) {
            state.written = false;
            state.byCreator = false;
            state.unknown = true;
        }
    }
    if (mask & kChangeMask)
        state.changedNs = nowNs;
    state.touchedNs = nowNs;
    if (mask & IN_MOVED_FROM) {
        if (m_moving.size() >= kMaxMoving)
            m_moving.clear();
        m_moving[cookie] = state;
        m_names.erase(name);
        return;
    }
    if (mask & IN_MOVED_TO) {
        // Renamed from elsewhere in the folder: the state goes with it;
        // moved in from outside: nothing is known of its writers.
        const auto moving = m_moving.find(cookie);
        if (moving != m_moving.end()) {
            state = moving->second;
            m_moving.erase(moving);
        } else {
            state = NameState{.unknown = true};
        }
        state.created = false;
        state.changedNs = state.touchedNs = nowNs;
    }
    if (mask & IN_DELETE) {
        m_names.erase(name);
        return;
    }
    m_names[name] = state;
}

void InotifyWriteState::noteEventsDropped(int64_t nowNs)
{
    // What the events said still stands (a writer seen stays seen), but
    // any name may have been opened, written or closed unseen.
    m_eventsDropped = true;
    m_droppedNs = nowNs;
    for (auto& [name, state] : m_names)
        state.unknown = true;
    for (auto& [cookie, state] : m_moving)
        state.unknown = true;
}

void InotifyWriteState::confirmNoWriter(const std::string& name, int64_t nowNs)
{
    const auto found = m_names.find(name);
    if (found == m_names.end() && !m_eventsDropped)
        return; // nothing said otherwise
    NameState& state = m_names[name];
    state = NameState{.changedNs = state.changedNs, .touchedNs = nowNs};
}

bool InotifyWriteState::idle(const NameState& state) const
{
    // Forgetting an unknown name must not make it known; forgetting a
    // confirmed one after events were dropped only makes it unknown again.
    return state.opens == 0 && !state.written && (!state.unknown || m_eventsDropped);
}

void InotifyWriteState::forgetIdle(int64_t nowNs)
{
    if (nowNs - m_forgotNs < kForgetEveryNs)
        return;
    m_forgotNs = nowNs;
    std::erase_if(m_names, [&](const auto& entry) {
        return idle(entry.second) && nowNs - entry.second.touchedNs > kForgetIdleNs;
    });
}

void InotifyWriteState::reset()
{
    m_names.clear();
    m_moving.clear();
    m_eventsDropped = false;
    m_droppedNs = 0;
    m_forgotNs = 0;
}

bool InotifyWriteState::mayBeWriting(const std::string& name) const
{
    const auto found = m_names.find(name);
    return found != m_names.end() && found->second.written;
}

bool InotifyWriteState::isOpen(const std::string& name) const
{
    const auto found = m_names.find(name);
    return found != m_names.end() && found->second.opens > 0;
}

bool InotifyWriteState::writersUnknown(const std::string& name) const
{
    return stateOf(name).unknown;
}

int64_t InotifyWriteState::lastChangeNs(const std::string& name) const
{
    const auto found = m_names.find(name);
    const int64_t changed = found == m_names.end() ? 0 : found->second.changedNs;
    // Dropped events count as a change of every name until the kernel
    // answered for it since (confirmNoWriter); the file's own times tell
    // of its writes from then on.
    const bool confirmedSince =
        found != m_names.end() && !found->second.unknown && found->second.touchedNs >= m_droppedNs;
    return m_eventsDropped && m_droppedNs > changed && !confirmedSince ? m_droppedNs : changed;
}

} // namespace platform
