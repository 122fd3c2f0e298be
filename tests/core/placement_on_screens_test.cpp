// Where the window opens on the screens there are: unchanged while its
// title bar can be grabbed on one of them, otherwise moved onto the nearest
// one with the smallest move.

#include "window/placement_on_screens.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace core_test
{
namespace
{

// Left, top, width, height: compared and printed as one value.
std::array<int, 4> Edges(const WindowPlacement& p)
{
    return {p.left, p.top, p.width, p.height};
}

// The default window: 800 x 189 pixels, frame included.
constexpr int kWidth = 800;
constexpr int kHeight = 189;

TEST(PlacementOnScreens, KeepsAReachableWindowAndMovesAnotherOntoTheNearestScreen)
{
    const std::vector<WindowPlacement> laptop = {{0, 0, 1280, 800}};
    // The laptop with a monitor to its right, and with one to its left at
    // negative coordinates, its top lower.
    const std::vector<WindowPlacement> sideBySide = {{0, 0, 1280, 800}, {1280, 0, 1920, 1080}};
    const std::vector<WindowPlacement> leftMonitor = {{0, 0, 1280, 800}, {-1920, 200, 1920, 1080}};
    const struct {
        const char* what;
        std::vector<WindowPlacement> screens;
        WindowPlacement wanted;
        WindowPlacement opened;
    } cases[] = {
        {"inside the screen", laptop, {10, 20, kWidth, kHeight}, {10, 20, kWidth, kHeight}},
        {"stored hleft=30000 htop=15000",
         laptop,
         {2000, 1000, kWidth, kHeight},
         {480, 611, kWidth, kHeight}},
        {"no screens", {}, {2000, 1000, kWidth, kHeight}, {2000, 1000, kWidth, kHeight}},
        // Just inside by the rule's margin, and one pixel beyond it.
        {"100 px of title bar at the right edge",
         laptop,
         {1180, 10, kWidth, kHeight},
         {1180, 10, kWidth, kHeight}},
        {"99 px of title bar at the right edge",
         laptop,
         {1181, 10, kWidth, kHeight},
         {480, 10, kWidth, kHeight}},
        {"100 px of title bar at the left edge",
         laptop,
         {-700, 10, kWidth, kHeight},
         {-700, 10, kWidth, kHeight}},
        {"99 px of title bar at the left edge",
         laptop,
         {-701, 10, kWidth, kHeight},
         {0, 10, kWidth, kHeight}},
        {"30 px of title bar at the foot",
         laptop,
         {10, 770, kWidth, kHeight},
         {10, 770, kWidth, kHeight}},
        {"29 px of title bar at the foot",
         laptop,
         {10, 771, kWidth, kHeight},
         {10, 611, kWidth, kHeight}},
        {"title bar one pixel above the top",
         laptop,
         {10, -1, kWidth, kHeight},
         {10, 0, kWidth, kHeight}},
        {"a narrow window needs all its title bar", laptop, {1200, 10, 80, 60}, {1200, 10, 80, 60}},
        {"a narrow window one pixel beyond", laptop, {1201, 10, 80, 60}, {1200, 10, 80, 60}},
        // A larger window stays while its title bar shows, and is shrunk to
        // the screen when it has to move.
        {"larger than the screen, title bar shown", laptop, {0, 0, 1400, 900}, {0, 0, 1400, 900}},
        {"larger than the screen, off it", laptop, {3000, -2000, 1400, 900}, {0, 0, 1280, 800}},
        {"on the second monitor",
         sideBySide,
         {2500, 900, kWidth, kHeight},
         {2500, 900, kWidth, kHeight}},
        {"second monitor unplugged",
         laptop,
         {2500, 900, kWidth, kHeight},
         {480, 611, kWidth, kHeight}},
        {"beyond both, nearer the second",
         sideBySide,
         {4000, 2000, kWidth, kHeight},
         {2400, 891, kWidth, kHeight}},
        {"on the seam, enough on the left one",
         sideBySide,
         {1180, 10, kWidth, kHeight},
         {1180, 10, kWidth, kHeight}},
        {"on the seam, too little on either", sideBySide, {1210, 10, 150, 60}, {1280, 10, 150, 60}},
        {"below the laptop, 20 px into the taller monitor",
         sideBySide,
         {500, 900, kWidth, kHeight},
         {1280, 891, kWidth, kHeight}},
        {"on the left monitor",
         leftMonitor,
         {-1500, 300, kWidth, kHeight},
         {-1500, 300, kWidth, kHeight}},
        {"above the left monitor's top",
         leftMonitor,
         {-1500, 100, kWidth, kHeight},
         {-1500, 200, kWidth, kHeight}},
        {"far left of everything",
         leftMonitor,
         {-5000, 500, kWidth, kHeight},
         {-1920, 500, kWidth, kHeight}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Edges(placementOnScreens(c.wanted, c.screens)), Edges(c.opened));
    }
}

} // namespace
} // namespace core_test
