/*
 * Runs roundHalfEven over a table of ties, near ties and whole numbers; a tie goes to the even
 * neighbour, so 3.5 gives 4.
 */
#include "softbutton/caption_centring.h"

#include <gtest/gtest.h>

#include <utility>

TEST(CaptionCentring, RoundsHalvesToTheEvenNeighbour)
{
    const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4},   {-2.5, -2}, {0.5, 0},
                                            {1.5, 2}, {-0.5, 0},  {-1.5, -2}, {2.4, 2},
                                            {2.6, 3}, {-2.6, -3}, {0.0, 0},   {7.0, 7}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(roundHalfEven(value), rounded) << value;
}
