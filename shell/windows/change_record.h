#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>

// When the watch last saw each name of the folder change, so that the
// writer check can tell how long a file has been quiet even where the
// file's own times do not say (a coarse or preserved modification time).
class ChangeRecord
{
public:
    using Clock = std::chrono::steady_clock;

    // settledAfter: how long after a change the watch saw a file counts as
    // quiet by this record (a listing sees a change only up to one
    // interval after it happened).
    explicit ChangeRecord(Clock::duration settledAfter) : m_settledAfter(settledAfter) {}

    void noteChange(std::wstring_view name, Clock::time_point at);
    // Changes were lost (the system's buffer overflowed): every name
    // counts as changed then.
    void noteEverything(Clock::time_point at);
    // When a file of that name has been quiet long enough by what the
    // watch saw (the distant past for a name it never saw change).
    Clock::time_point settledAt(std::wstring_view name) const;

private:
    Clock::duration m_settledAfter;
    std::map<std::wstring, Clock::time_point> m_lastChange;
    Clock::time_point m_everything{};
};
