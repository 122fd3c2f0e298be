#pragma once

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The system's change notification on one folder (not its subfolders):
// ReadDirectoryChangesW, overlapped, on a handle opened for listing with
// backup semantics, read again after each completion. Its event (auto
// reset) is signalled when a read has completed; collect() then takes what
// it found and starts the next read.
class FolderChangeSource
{
public:
    enum class Opening {
        Opened,
        // Not there, not a folder, or not to be opened now.
        Missing,
        // There, but it gives no change notification (some shares): it is
        // to be compared by listing instead.
        Refused,
    };
    // The changes of a folder's entries: their names, sizes, times, attributes.
    static constexpr unsigned long kEntryChanges = 0x5F;
    // Only the folders among them coming, going or renamed.
    static constexpr unsigned long kFolderNames = 0x02;

    static Opening open(const std::filesystem::path& folder,
                        std::unique_ptr<FolderChangeSource>& source,
                        unsigned long what = kEntryChanges);

    // The system's own identity of the folder opened (volume and file
    // index), to tell it from another folder of the same name.
    unsigned long long identity() const { return m_identity; }
    // The identity of the folder at path now; 0 when there is none.
    static unsigned long long identityOf(const std::filesystem::path& folder);

    ~FolderChangeSource();
    FolderChangeSource(const FolderChangeSource&) = delete;
    FolderChangeSource& operator=(const FolderChangeSource&) = delete;

    HANDLE event() const { return m_event; }

    struct Found {
        bool changed = false;
        // More changed than the system could tell: every name may have.
        bool overflowed = false;
        // The folder went away or its notification ended.
        bool lost = false;
        // The entry names that changed, as the system spelled them.
        std::vector<std::wstring> names;
        // Those of them that left the folder (deleted, renamed away).
        std::vector<std::wstring> removed;
    };
    // What the completed read found (nothing when none has completed);
    // the next read is under way when it returns, unless the folder was lost.
    Found collect();

private:
    FolderChangeSource(HANDLE folder, HANDLE event, unsigned long what,
                       unsigned long long identity);
    // Starts the next read; the system's error when it cannot.
    DWORD arm();
    void parse(DWORD bytes, Found& found) const;

    HANDLE m_folder;
    HANDLE m_event;
    unsigned long m_what;
    unsigned long long m_identity;
    OVERLAPPED m_overlapped{};
    bool m_pending = false;
    // DWORD-aligned, as the records require; 64 KiB is the most a network
    // folder returns in one read.
    std::vector<DWORD> m_buffer;
};
