#include "platform/inotify_write_state.h"

#include <sys/inotify.h>

namespace platform
{

namespace
{
// Renames out of the folder leave their cookie behind; keep only a few.
constexpr size_t kMaxMoving = 64;
} // namespace

void InotifyWriteState::keepOrDrop(const std::string& name, const NameState& state)
{
    if (state.idle())
        m_names.erase(name);
    else
        m_names[name] = state;
}

void InotifyWriteState::note(uint32_t mask, uint32_t cookie, const std::string& name)
{
    if (mask & IN_Q_OVERFLOW) {
        forgetAll();
        return;
    }
    if (name.empty() || (mask & IN_ISDIR))
        return;
    const auto found = m_names.find(name);
    NameState state = found == m_names.end() ? NameState{} : found->second;
    if (mask & IN_CREATE)
        state = NameState{.created = true};
    if (mask & IN_OPEN) {
        ++state.opens;
        // The open that follows a creation is the creator's, for writing.
        state.written = state.written || state.created;
        state.created = false;
    }
    if (mask & IN_MODIFY) {
        state.written = true;
        state.created = false;
    }
    if (mask & (IN_CLOSE_WRITE | IN_CLOSE_NOWRITE)) {
        state.opens = state.opens > 0 ? state.opens - 1 : 0;
        // A close after writing ends the writing once no counted open is
        // left; with several writers, the last one to close ends it.
        if ((mask & IN_CLOSE_WRITE) && state.opens == 0)
            state.written = false;
    }
    if (mask & IN_MOVED_FROM) {
        if (m_moving.size() >= kMaxMoving)
            m_moving.clear();
        m_moving[cookie] = state;
        m_names.erase(name);
        return;
    }
    if (mask & IN_MOVED_TO) {
        // Renamed from elsewhere in the folder: the state goes with it;
        // moved in from outside: nothing is known of it.
        const auto moving = m_moving.find(cookie);
        state = moving == m_moving.end() ? NameState{} : moving->second;
        if (moving != m_moving.end())
            m_moving.erase(moving);
    }
    if (mask & IN_DELETE) {
        m_names.erase(name);
        return;
    }
    keepOrDrop(name, state);
}

void InotifyWriteState::forgetAll()
{
    m_names.clear();
    m_moving.clear();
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

} // namespace platform
