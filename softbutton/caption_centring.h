#pragma once

#include <cmath>

// Where a caption stands in the button: centred, a half pixel rounded to
// the even neighbour, the same on every front end.

// Rounds to the nearest integer, halves to the even neighbour.
inline int roundHalfEven(double value)
{
    const double below = std::floor(value);
    const double rest = value - below;
    if (rest > 0.5)
        return int(below) + 1;
    if (rest < 0.5)
        return int(below);
    return std::fmod(below, 2.0) == 0.0 ? int(below) : int(below) + 1;
}

// The offset of a caption of length (width or height) centred in area;
// negative when the caption is larger, so that it overhangs both sides.
inline int centredOffset(int area, int length)
{
    return roundHalfEven((area - length) / 2.0);
}
