#pragma once

#include <array>
#include <cstdint>

// What tells one state of one file from another: which file it is, and
// whether it changed since. The engine only compares identities; what they
// are made of is the system's (made by its side, from the file's status).
class FileIdentity
{
public:
    // Which file, among all of the system's (Linux: device and inode).
    using FileNumbers = std::array<std::uint64_t, 2>;
    // The state it is in, on every system its size and modification time
    // first (Linux: then the status change time).
    using StateNumbers = std::array<std::int64_t, 3>;

    // Names no file.
    FileIdentity() = default;
    // For the system's side only.
    FileIdentity(const FileNumbers& file, const StateNumbers& state)
        : m_valid(true), m_file(file), m_state(state)
    {
    }

    bool isValid() const { return m_valid; }
    // The same file, changed or not.
    bool sameFile(const FileIdentity& other) const
    {
        return m_valid && other.m_valid && m_file == other.m_file;
    }
    // The same size and modification time, whichever file.
    bool sameSizeAndModification(const FileIdentity& other) const
    {
        return m_valid && other.m_valid && m_state[0] == other.m_state[0] &&
               m_state[1] == other.m_state[1];
    }
    // The same file in the same state.
    bool operator==(const FileIdentity& other) const = default;

    // For the system's side only.
    const FileNumbers& fileNumbers() const { return m_file; }
    const StateNumbers& stateNumbers() const { return m_state; }

private:
    bool m_valid = false;
    FileNumbers m_file{};
    StateNumbers m_state{};
};
