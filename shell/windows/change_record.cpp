#include "shell/windows/change_record.h"

#include "shell/windows/name_case.h"

#include <algorithm>

namespace
{
// Names whose changes lie further back than their settle time tell
// nothing any more; the record drops them once it holds this many.
constexpr std::size_t kPruneAbove = 1024;
} // namespace

void ChangeRecord::noteChange(std::wstring_view name, Clock::time_point at)
{
    m_lastChange[win32::nameKey(name)] = at;
    if (m_lastChange.size() <= kPruneAbove)
        return;
    for (auto it = m_lastChange.begin(); it != m_lastChange.end();) {
        if (it->second + m_settledAfter < at)
            it = m_lastChange.erase(it);
        else
            ++it;
    }
}

void ChangeRecord::noteEverything(Clock::time_point at)
{
    m_everything = at;
}

ChangeRecord::Clock::time_point ChangeRecord::settledAt(std::wstring_view name) const
{
    Clock::time_point last = m_everything;
    const auto it = m_lastChange.find(win32::nameKey(name));
    if (it != m_lastChange.end())
        last = std::max(last, it->second);
    if (last == Clock::time_point{})
        return last;
    return last + m_settledAfter;
}
