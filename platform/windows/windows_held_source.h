#pragma once

#include "engine/held_source.h"
#include "platform/windows/file_state.h"
#include "platform/windows/unique_handle.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>

// A held source on Windows: the file open for reading, shared with other
// readers and with renames and deletes, but with no writer. Windows'
// sharing rules are the guard: no program can open the file for writing
// while it is held, so a writer cannot start half way through a copy or
// write into a deleted file, and the guard never breaks. A file that a
// program holds open for writing cannot be held at all (a sharing
// violation): it is left for a later run, as a file still being written.
class WindowsHeldSource : public HeldSource
{
public:
    // 0, or the reason the file at path cannot be copied.
    DWORD open(const std::filesystem::path& path);

    const FileIdentity& identity() const override { return m_identity; }
    // 0 for a file a writer holds: it was not opened.
    std::uint64_t size() const override
    {
        return m_state.size > 0 ? std::uint64_t(m_state.size) : 0;
    }
    WriterGuard guard() const override { return m_guard; }
    bool guardBroken() const override { return false; }
    SystemError deleteIfUnchanged(const FileIdentity& copied) override;

    HANDLE handle() const { return m_file.get(); }
    // The file as it was opened.
    const platform::FileState& state() const { return m_state; }
    // Its path in the extended form (platform/windows/extended_path.h).
    const std::wstring& path() const { return m_path; }

private:
    class DeleteSteps;

    platform::UniqueHandle m_file;
    std::wstring m_path;
    platform::FileState m_state;
    FileIdentity m_identity;
    WriterGuard m_guard = WriterGuard::Unavailable;
    // Opened with DELETE access: another program that has the file open
    // without sharing deletes (a reader) lets it be held, but not deleted.
    bool m_canDelete = false;
};
