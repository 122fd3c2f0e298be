#pragma once

#include "engine/file_identity.h"

#include <windows.h>

#include <cstdint>

namespace platform
{

// What the copy run knows of one open file: which file it is (the volume's
// serial number and the file's index on it) and the state it is in.
struct FileState {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::int64_t size = -1;
    // File times in ticks (file_times.h).
    std::int64_t lastWrite = 0;
    std::int64_t lastAccess = 0;
    DWORD attributes = 0;

    bool sameFile(const FileState& other) const
    {
        return volume == other.volume && index == other.index;
    }
    // The engine's identity: the file, its size and last write time.
    FileIdentity identity() const { return FileIdentity({volume, index}, {size, lastWrite, 0}); }
};

// The state of the open file; 0 or the error.
DWORD readFileState(HANDLE file, FileState& state);

// The engine's identity made of a state, with the file numbers of another
// file (a copy: the source's state, the copy's own numbers).
inline FileIdentity identityWithFileOf(const FileState& state, const FileState& file)
{
    return FileIdentity({file.volume, file.index}, {state.size, state.lastWrite, 0});
}

} // namespace platform
