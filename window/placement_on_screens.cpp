#include "window/placement_on_screens.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{

// Edges in 64 bits: a stored left of 2^31 - 1 plus a width does not wrap.
struct Box {
    std::int64_t left, top, right, bottom;
};

// A window or screen of no width or height counts as one pixel of each.
Box boxOf(const WindowPlacement& placement)
{
    const std::int64_t width = std::max(1, placement.width);
    const std::int64_t height = std::max(1, placement.height);
    return {placement.left, placement.top, placement.left + width, placement.top + height};
}

bool titleBarShows(const Box& window, const Box& screen)
{
    const std::int64_t gripBottom =
        window.top + std::min<std::int64_t>(kGripHeight, window.bottom - window.top);
    if (window.top < screen.top || gripBottom > screen.bottom)
        return false;
    const std::int64_t shown =
        std::min(window.right, screen.right) - std::max(window.left, screen.left);
    return shown >= std::min<std::int64_t>(kGripWidth, window.right - window.left);
}

// The gap between two intervals, 0 where they meet or overlap.
std::int64_t gap(std::int64_t lowA, std::int64_t highA, std::int64_t lowB, std::int64_t highB)
{
    return std::max<std::int64_t>({0, lowB - highA, lowA - highB});
}

// How near a screen lies to the window: the squared distance between the
// two rectangles, and among screens the window reaches, how much of it each
// holds.
struct Nearness {
    double distance;
    double overlap;
    bool nearerThan(const Nearness& other) const
    {
        return distance != other.distance ? distance < other.distance : overlap > other.overlap;
    }
};

Nearness nearnessOf(const Box& window, const Box& screen)
{
    const double dx = double(gap(window.left, window.right, screen.left, screen.right));
    const double dy = double(gap(window.top, window.bottom, screen.top, screen.bottom));
    const double overlapWidth = double(std::max<std::int64_t>(
        0, std::min(window.right, screen.right) - std::max(window.left, screen.left)));
    const double overlapHeight = double(std::max<std::int64_t>(
        0, std::min(window.bottom, screen.bottom) - std::max(window.top, screen.top)));
    return {dx * dx + dy * dy, overlapWidth * overlapHeight};
}

// The smallest move along one axis that puts [low, low + size) inside
// [areaLow, areaLow + areaSize); size fits the area.
int clampedStart(int low, int size, int areaLow, int areaSize)
{
    return int(std::clamp<std::int64_t>(low, areaLow, std::int64_t(areaLow) + areaSize - size));
}

} // namespace

WindowPlacement placementOnScreens(const WindowPlacement& wanted,
                                   const std::vector<WindowPlacement>& screens)
{
    const Box window = boxOf(wanted);
    const WindowPlacement* nearest = nullptr;
    Nearness nearestNearness{std::numeric_limits<double>::infinity(), 0};
    for (const WindowPlacement& screen : screens) {
        if (screen.width <= 0 || screen.height <= 0)
            continue; // a screen without an area holds nothing
        const Box area = boxOf(screen);
        if (titleBarShows(window, area))
            return wanted;
        if (const Nearness nearness = nearnessOf(window, area);
            nearness.nearerThan(nearestNearness)) {
            nearest = &screen;
            nearestNearness = nearness;
        }
    }
    if (nearest == nullptr)
        return wanted;
    WindowPlacement placed = wanted;
    placed.width = std::min(wanted.width, nearest->width);
    placed.height = std::min(wanted.height, nearest->height);
    const int boxWidth = std::max(1, placed.width);
    const int boxHeight = std::max(1, placed.height);
    placed.left = clampedStart(wanted.left, boxWidth, nearest->left, nearest->width);
    placed.top = clampedStart(wanted.top, boxHeight, nearest->top, nearest->height);
    return placed;
}
