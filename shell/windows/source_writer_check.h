#pragma once

#include "engine/writer_check.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

class ChangeRecord;

// The writer guard of the watched source folder on Windows. The copy
// system opens each source so that no writer may open it, and an open that
// a writer's share mode refuses is the system's own answer that a writer
// is at work (the engine hears it as such and notes the file here). What
// is left to this check is the quiet rule: a file moves only once its last
// change lies kQuiet back, by its own times (last write and change time)
// and by the changes the watch saw (shell/windows/change_record.h), so
// that a writer that closes between chunks is not cut short by its
// pauses. Where the run could not keep writers out, an open that denies
// them tells whether one is at work.
//
// Every file that is not ready is remembered, and looked at again when
// its time comes, so that the watcher can ask for a run once it is ready:
// a file that merely becomes quiet raises no change.
//
// The copy run asks from a thread of its own while the watch is lent to
// it; the watcher touches the check only while it is not.
class SourceWriterCheck final : public WriterCheck
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kQuiet{1250};
    // A file held by a writer is looked at this often.
    static constexpr std::chrono::milliseconds kWriterLookEvery{1500};

    // heldBack: a file is held that was not held before, or held for a
    // shorter time than before (called on the asking thread).
    explicit SourceWriterCheck(std::function<void()> heldBack) : m_heldBack(std::move(heldBack)) {}

    // The folder being watched and what its watch saw (null while no
    // source is open).
    void setSource(const std::filesystem::path& folder, const ChangeRecord* changes);

    SourceReadiness readiness(const std::filesystem::path& path, const FileIdentity& seen,
                              bool leaseHeld) override;
    void noteBeingWritten(const std::filesystem::path& path) override;

    // Asks again about the held files whose time has come; true when one
    // of them is ready now (or gone), which is worth a copy run. Those are
    // forgotten.
    bool recheckHeld();
    // How long until the next held file is due (zero: now), nothing when
    // none is held.
    std::optional<Clock::duration> nextRecheckIn() const;
    bool holdsAny() const { return !m_held.empty(); }
    void forgetHeld() { m_held.clear(); }

private:
    enum class Reason { Writer, NotQuiet };
    struct Held {
        std::filesystem::path path;
        Reason reason = Reason::Writer;
        Clock::time_point due;
    };
    // How long until the file has been quiet long enough (zero: it has).
    Clock::duration quietLeft(const std::filesystem::path& path) const;
    void hold(const std::filesystem::path& path, Reason reason, Clock::time_point due);

    std::function<void()> m_heldBack;
    std::filesystem::path m_folder;
    const ChangeRecord* m_changes = nullptr;
    // By the path's key (letter case folded).
    std::map<std::wstring, Held> m_held;
};
