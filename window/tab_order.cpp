/*
 * Filters the control table down to the rows that take focus, sorts them by vertical centre, then
 * cuts that list into bands and sorts each band by left edge.
 */
#include "window/tab_order.h"

#include <algorithm>

namespace
{

// Twice the vertical centre, in twips: whole numbers for odd heights.
int doubledCentre(const ControlRow& row)
{
    return 2 * row.top + row.height;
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

std::vector<ControlId> tabOrder(std::span<const ControlRow> rows)
{
    std::vector<const ControlRow*> stops;
    for (const ControlRow& row : rows) {
        if (takesFocus(row))
            stops.push_back(&row);
    }
    // Both sorts are stable, so controls with the same centre and the same left edge keep their
    // table order.
    std::stable_sort(stops.begin(), stops.end(), [](const ControlRow* a, const ControlRow* b) {
        return doubledCentre(*a) < doubledCentre(*b);
    });
    std::vector<ControlId> order;
    order.reserve(stops.size());
    for (auto first = stops.begin(); first != stops.end();) {
        const ControlRow& opening = **first;
        // Within half the opening height: doubled, within the whole height.
        const auto end = std::find_if(first, stops.end(), [&opening](const ControlRow* row) {
            // With an opening control at top 100 and height 20, the doubled centre is 220. A
            // control at top 105 and height 30 has 240: the difference of 20 is not above 20, so
            // it joins. At top 106 it has 242 and opens the next band.
            return doubledCentre(*row) - doubledCentre(opening) > opening.height;
        });
        std::stable_sort(
            first, end, [](const ControlRow* a, const ControlRow* b) { return a->left < b->left; });
        for (auto stop = first; stop != end; ++stop)
            order.push_back((*stop)->id);
        // The opening control differs from itself by 0, so a band holds at least that one and the
        // loop moves on.
        first = end;
    }
    return order;
}

std::vector<ControlId> tabOrder()
{
    return tabOrder(controlTable());
}
