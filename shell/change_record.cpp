#include "shell/change_record.h"

#include "shell/watch_timing.h"

#include <algorithm>

namespace
{
// Names whose changes lie further back than the quiet time tell nothing
// any more; the record drops them once it holds this many, and again each
// time it has doubled since, so that a batch of recent names does not cost
// a look at all of them for every change.
constexpr std::size_t kPruneAbove = 1024;
} // namespace

ChangeRecord::ChangeRecord() : m_pruneAbove(kPruneAbove) {}

void ChangeRecord::noteLatest(Clock::time_point at)
{
    m_latest = std::max(m_latest.value_or(at), at);
}

void ChangeRecord::noteChange(const EntryName& key, Clock::time_point at)
{
    m_lastChange[key] = at;
    noteLatest(at);
    if (m_lastChange.size() <= m_pruneAbove)
        return;
    std::erase_if(m_lastChange,
                  [at](const auto& entry) { return entry.second + watch_timing::kQuiet < at; });
    m_pruneAbove = std::max(kPruneAbove, 2 * m_lastChange.size());
}

void ChangeRecord::noteEverything(Clock::time_point at)
{
    m_everything = at;
    noteLatest(at);
}

std::optional<ChangeRecord::Clock::time_point> ChangeRecord::lastChange(const EntryName& key) const
{
    std::optional<Clock::time_point> last = m_everything;
    const auto it = m_lastChange.find(key);
    if (it != m_lastChange.end())
        last = std::max(last.value_or(it->second), it->second);
    return last;
}

void ChangeRecord::clear()
{
    m_lastChange.clear();
    m_everything.reset();
    m_latest.reset();
    m_pruneAbove = kPruneAbove;
}
