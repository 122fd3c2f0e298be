/*
 * Keeps an event loop's timers in a map by id and runs the callbacks of those that are due. A
 * timer is added idle and counts for nextDue and fireDue only once start or startIn has given it a
 * due time. Calls that may move the earliest due time end in changed(), so that the loop can set
 * its wait anew.
 */
#include "shell/windows/timer_schedule.h"

#include <algorithm>
#include <utility>
#include <vector>

TimerSchedule::Id TimerSchedule::add(std::chrono::milliseconds interval,
                                     std::function<void()> onTick)
{
    const Id id = m_nextId++;
    // At least 1 ms, because fireDue divides by the interval.
    m_entries.emplace(id, Entry{std::max(interval, std::chrono::milliseconds(1)),
                                std::make_shared<std::function<void()>>(std::move(onTick)),
                                false,
                                {}});
    return id;
}

TimerSchedule::Id TimerSchedule::addOneShot(std::function<void()> onFire)
{
    // The interval only matters if start() is used; startIn() brings its own delay, and fireDue
    // sets no next period for a one-shot.
    const Id id = add(std::chrono::milliseconds(1), std::move(onFire));
    m_entries.at(id).once = true;
    return id;
}

void TimerSchedule::remove(Id id)
{
    if (m_entries.erase(id) != 0)
        changed();
}

void TimerSchedule::start(Id id)
{
    startIn(id, interval(id));
}

void TimerSchedule::startIn(Id id, std::chrono::milliseconds firstDelay)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    it->second.active = true;
    it->second.due = Clock::now() + firstDelay;
    changed();
}

void TimerSchedule::stop(Id id)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end() || !it->second.active)
        return;
    it->second.active = false;
    changed();
}

bool TimerSchedule::isActive(Id id) const
{
    const auto it = m_entries.find(id);
    return it != m_entries.end() && it->second.active;
}

std::chrono::milliseconds TimerSchedule::interval(Id id) const
{
    const auto it = m_entries.find(id);
    return it == m_entries.end() ? std::chrono::milliseconds(0) : it->second.interval;
}

std::optional<TimerSchedule::Clock::time_point> TimerSchedule::nextDue() const
{
    std::optional<Clock::time_point> earliest;
    for (const auto& [id, entry] : m_entries) {
        if (entry.active && (!earliest || entry.due < *earliest))
            earliest = entry.due;
    }
    return earliest;
}

void TimerSchedule::fireDue()
{
    // One reading of the clock and a list made beforehand bound the pass: a timer that a tick
    // starts with no delay waits for the next call.
    const Clock::time_point now = Clock::now();
    std::vector<std::pair<Clock::time_point, Id>> due;
    for (const auto& [id, entry] : m_entries) {
        if (entry.active && entry.due <= now)
            due.emplace_back(entry.due, id);
    }
    if (due.empty())
        return;
    std::sort(due.begin(), due.end());
    for (const auto& [dueThen, id] : due) {
        const auto it = m_entries.find(id);
        // An earlier tick may have stopped, restarted or removed it.
        if (it == m_entries.end() || !it->second.active || it->second.due != dueThen)
            continue;
        Entry& entry = it->second;
        // The entry is brought up to date before its tick runs, so a tick that restarts or stops
        // its own timer has the last word.
        if (entry.once) {
            entry.active = false;
        } else {
            // The next whole period after now, counted from the start.
            const auto missed = (now - entry.due) / entry.interval;
            // With an interval of 100 ms, due at 1000 and now 1250, missed is 2 and the next due
            // time is 1300.
            entry.due += entry.interval * (missed + 1);
        }
        const std::shared_ptr<std::function<void()>> tick = entry.onTick;
        (*tick)();
    }
    changed();
}

void TimerSchedule::changed() const
{
    if (m_changed)
        m_changed();
}
