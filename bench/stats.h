#pragma once

// Minimum and median of repeated measurements, for the benchmarks.
#include <algorithm>
#include <vector>

struct Spread {
    double min = 0;
    double median = 0;
};

inline Spread spreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median};
}
