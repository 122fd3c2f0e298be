#include "window/tab_order.h"

#include <algorithm>

namespace
{

// Twice the vertical centre, in twips: whole numbers for odd heights.
int doubledCentre(const ControlRow& row)
{
    return 2 * row.top + row.height;
}

// The window's switches: one group.
bool inGroup(const ControlRow& row)
{
    return row.kind == ControlKind::OptionButton;
}

// The controls of rows, in reading order: row by row, left to right.
std::vector<ControlId> readingOrder(std::vector<const ControlRow*> stops)
{
    std::stable_sort(stops.begin(), stops.end(), [](const ControlRow* a, const ControlRow* b) {
        return doubledCentre(*a) < doubledCentre(*b);
    });
    std::vector<ControlId> order;
    order.reserve(stops.size());
    for (auto first = stops.begin(); first != stops.end();) {
        const ControlRow& opening = **first;
        // Within half the opening height: doubled, within the whole height.
        const auto end = std::find_if(first, stops.end(), [&opening](const ControlRow* row) {
            return doubledCentre(*row) - doubledCentre(opening) > opening.height;
        });
        std::stable_sort(
            first, end, [](const ControlRow* a, const ControlRow* b) { return a->left < b->left; });
        for (auto stop = first; stop != end; ++stop)
            order.push_back((*stop)->id);
        first = end;
    }
    return order;
}

// Where Tab puts the focus in stop: the switch that is on, else the first
// that can take it.
std::optional<ControlId> entryOf(const TabStop& stop, const FocusState& state)
{
    const auto& controls = stop.controls;
    auto entry = std::find_if(controls.begin(), controls.end(), [&state](ControlId id) {
        return state.checked(id) && state.reachable(id);
    });
    if (entry == controls.end())
        entry = std::find_if(controls.begin(), controls.end(), state.reachable);
    if (entry == controls.end())
        return std::nullopt;
    return *entry;
}

// The stop among stops that holds control.
std::vector<TabStop>::const_iterator findStop(const std::vector<TabStop>& stops, ControlId control)
{
    return std::find_if(stops.begin(), stops.end(), [control](const TabStop& stop) {
        return std::find(stop.controls.begin(), stop.controls.end(), control) !=
               stop.controls.end();
    });
}

} // namespace

bool takesFocus(const ControlRow& row)
{
    switch (row.kind) {
    case ControlKind::RunIndicator:
    case ControlKind::Label:
        return false;
    case ControlKind::TextBox:
    case ControlKind::CheckBox:
    case ControlKind::ListBox:
        return true;
    case ControlKind::OptionButton:
        return row.id != ControlId::NoLanguageSwitch;
    case ControlKind::SoftButton:
        return row.id != ControlId::MailLink && row.id != ControlId::WebLink;
    }
    return false;
}

std::vector<TabStop> tabStops(std::span<const ControlRow> rows)
{
    std::vector<const ControlRow*> single;
    TabStop group{.controls = {}, .group = true};
    for (const ControlRow& row : rows) {
        if (!takesFocus(row))
            continue;
        if (inGroup(row))
            group.controls.push_back(row.id); // in the table's order: top to bottom
        else
            single.push_back(&row);
    }
    std::vector<TabStop> stops;
    for (ControlId id : readingOrder(std::move(single)))
        stops.push_back({.controls = {id}, .group = false});
    if (!group.controls.empty())
        stops.push_back(std::move(group));
    return stops;
}

std::vector<TabStop> tabStops()
{
    return tabStops(controlTable());
}

std::vector<ControlId> tabOrder()
{
    std::vector<ControlId> order;
    for (const TabStop& stop : tabStops())
        order.insert(order.end(), stop.controls.begin(), stop.controls.end());
    return order;
}

std::optional<TabStop> tabStopOf(ControlId control)
{
    const std::vector<TabStop> stops = tabStops();
    const auto found = findStop(stops, control);
    if (found == stops.end())
        return std::nullopt;
    return *found;
}

std::optional<ControlId> tabTarget(std::optional<ControlId> from, bool forward,
                                   const FocusState& state)
{
    const std::vector<TabStop> stops = tabStops();
    const auto count = std::ptrdiff_t(stops.size());
    const auto current = from ? findStop(stops, *from) : stops.end();
    std::ptrdiff_t index = current != stops.end() ? current - stops.begin() : forward ? -1 : count;
    // Round the stops once, ending at the one the focus is in.
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = (index + (forward ? 1 : -1) + count) % count;
        if (const std::optional<ControlId> entry = entryOf(stops[std::size_t(index)], state))
            return entry;
    }
    return std::nullopt;
}
