#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform
{

// Which names of one watched folder may still be open for writing, from the
// folder's inotify events. inotify reports the opens, writes and closes of
// every local process, whoever runs it, but an open does not say its mode:
// a name counts as written once it was modified, or opened right after it
// was created, and stays so until the last close counted since then is a
// close after writing. Files opened before the watch began, writes made
// through another hard link, and writes through a shared mapping (which
// raise no event at all) are not seen here.
class InotifyWriteState
{
public:
    // Takes one event of the folder's watch (mask and name as inotify gives them).
    void note(uint32_t mask, uint32_t cookie, const std::string& name);
    // Events were dropped: nothing is known any more.
    void forgetAll();
    bool mayBeWriting(const std::string& name) const;
    // Opened since the watch began and not yet closed.
    bool isOpen(const std::string& name) const;

private:
    struct NameState {
        bool created = false; // created, not yet opened
        bool written = false; // modified or opened by its creator, not yet closed after writing
        int opens = 0;        // opens seen minus closes seen, never below 0
        bool idle() const { return !created && !written && opens == 0; }
    };
    void keepOrDrop(const std::string& name, const NameState& state);

    std::unordered_map<std::string, NameState> m_names;
    // States of names renamed away, by the rename's cookie, for the name
    // they get when the rename stays inside the folder.
    std::unordered_map<uint32_t, NameState> m_moving;
};

} // namespace platform
