#pragma once

namespace platform
{

// What one look at a folder's change source found.
struct DirWatchPoll {
    // Something in the folder changed (or too much changed to tell).
    bool changed = false;
    // The source no longer watches the folder (it was deleted, moved away
    // or unmounted, or can no longer be read): close it and open it anew.
    bool lost = false;
};

} // namespace platform
