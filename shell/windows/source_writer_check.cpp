/*
 * Decides whether a source file may be moved yet, first by probing for a writer and then by
 * measuring how long ago the file last changed. readiness() asks both questions in that order and
 * records a refused file in m_held with the time at which asking again makes sense.
 * nextRecheckIn() gives the wait, and recheckHeld() then repeats the questions for the entries
 * that are due. Due times run on the steady clock and file times on the wall clock, so the two
 * meet only as durations.
 */
#include "shell/windows/source_writer_check.h"

#include "platform/windows/extended_path.h"
#include "shell/windows/change_record.h"
#include "shell/windows/name_case.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{

using Clock = SourceWriterCheck::Clock;

std::int64_t numberOf(const LARGE_INTEGER& time)
{
    return time.QuadPart;
}

std::int64_t wallNow()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    // Widened before the shift: shifting the 32-bit high half by 32 in its own width would be
    // undefined.
    return (std::int64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// The file's last write and change times (100 ns units since 1601); empty
// when it cannot be asked.
std::vector<std::int64_t> changeTimesOf(const std::filesystem::path& path)
{
    // Attributes only: such an open takes part in no share mode, so it
    // disturbs no writer.
    HANDLE file =
        CreateFileW(platform::extendedPath(path).c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        FILE_BASIC_INFO information;
        const bool read =
            GetFileInformationByHandleEx(file, FileBasicInfo, &information, sizeof(information));
        CloseHandle(file);
        if (read)
            return {numberOf(information.LastWriteTime), numberOf(information.ChangeTime)};
    }
    // Reached when the handle could not be opened or read. This query yields no change time, so
    // only the last write counts then.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(platform::extendedPath(path).c_str(), GetFileExInfoStandard, &data))
        return {};
    return {(std::int64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
            data.ftLastWriteTime.dwLowDateTime};
}

// An open that no writer may share: refused while one has the file open.
bool writerAtWork(const std::filesystem::path& path)
{
    HANDLE file = CreateFileW(platform::extendedPath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    // Only a sharing violation counts as a writer. A missing file or a denied access answers
    // false, and the callers go on to their other checks.
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return false;
}

bool isGone(const std::filesystem::path& path)
{
    if (GetFileAttributesW(platform::extendedPath(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

void SourceWriterCheck::setSource(const std::filesystem::path& folder, const ChangeRecord* changes)
{
    // The record is borrowed, not owned, so it has to stay alive until another one or null is set.
    // Files already held stay held.
    m_folder = folder;
    m_changes = changes;
}

Clock::duration SourceWriterCheck::quietLeft(const std::filesystem::path& path) const
{
    const Clock::time_point now = Clock::now();
    Clock::duration left{0};
    if (m_changes && win32::sameFolderName(path.parent_path(), m_folder))
        left = std::max(left, m_changes->settledAt(path.filename().native()) - now);
    // The file's own times cover what the watch did not see: a change
    // before watching began, a write through another name. A time in the
    // future (another computer's clock) tells nothing of how long ago it was.
    const std::int64_t wall = wallNow();
    // In the 100 ns units of file times, 1250 ms are 12,500,000. A file written 500 ms ago has
    // 12,500,000 - 5,000,000 = 7,500,000 units left, which the loop turns into 750 ms.
    const std::int64_t quietUnits = std::chrono::nanoseconds(kQuiet).count() / 100;
    for (const std::int64_t time : changeTimesOf(path)) {
        if (time <= wall && time + quietUnits > wall)
            left = std::max<Clock::duration>(
                left, std::chrono::nanoseconds((time + quietUnits - wall) * 100));
    }
    return left;
}

void SourceWriterCheck::hold(const std::filesystem::path& path, Reason reason,
                             Clock::time_point due)
{
    const auto [it, added] =
        m_held.try_emplace(win32::nameKey(path.native()), Held{path, reason, due});
    // Compared before the due time is overwritten below. A later due time raises no call, since a
    // recheck that comes too early just skips the entry.
    const bool sooner = !added && due < it->second.due;
    if (!added) {
        it->second.reason = reason;
        it->second.due = due;
    }
    if ((added || sooner) && m_heldBack)
        m_heldBack();
}

SourceReadiness SourceWriterCheck::readiness(const std::filesystem::path& path, const FileIdentity&,
                                             bool leaseHeld)
{
    const Clock::time_point now = Clock::now();
    if (!leaseHeld && writerAtWork(path)) {
        hold(path, Reason::Writer, now + kWriterLookEvery);
        return SourceReadiness::BeingWritten;
    }
    if (const Clock::duration left = quietLeft(path); left > Clock::duration::zero()) {
        hold(path, Reason::NotQuiet, now + left);
        return SourceReadiness::NotQuietYet;
    }
    m_held.erase(win32::nameKey(path.native()));
    return SourceReadiness::Ready;
}

void SourceWriterCheck::noteBeingWritten(const std::filesystem::path& path)
{
    hold(path, Reason::Writer, Clock::now() + kWriterLookEvery);
}

bool SourceWriterCheck::recheckHeld()
{
    const Clock::time_point now = Clock::now();
    bool ready = false;
    for (auto it = m_held.begin(); it != m_held.end();) {
        Held& held = it->second;
        if (held.due > now) {
            ++it;
            continue;
        }
        if (isGone(held.path)) {
            it = m_held.erase(it); // nothing left to wait for
            ready = true;
            continue;
        }
        // A writer seen at 0 s is looked for again at 1.5 s. If it has closed by then after a last
        // write at 1.0 s, the entry falls through to the quiet check, which makes it due at 2.25
        // s.
        if (held.reason == Reason::Writer) {
            if (writerAtWork(held.path)) {
                // Set directly, not through hold(), so a recheck never calls m_heldBack; the new
                // time shows in nextRecheckIn().
                held.due = now + kWriterLookEvery;
                ++it;
                continue;
            }
            held.reason = Reason::NotQuiet; // no writer: only the quiet time is left
        }
        if (const Clock::duration left = quietLeft(held.path); left > Clock::duration::zero()) {
            held.due = now + left;
            ++it;
            continue;
        }
        it = m_held.erase(it);
        ready = true;
    }
    return ready;
}

std::optional<Clock::duration> SourceWriterCheck::nextRecheckIn() const
{
    if (m_held.empty())
        return std::nullopt;
    Clock::time_point due = Clock::time_point::max();
    for (const auto& [key, held] : m_held)
        due = std::min(due, held.due);
    // An overdue entry gives a negative difference, which is raised to zero.
    return std::max(Clock::duration::zero(), due - Clock::now());
}
