/*
 * Holds the arithmetic on a problem set's counts that the reader checks a file against.
 */
#include "common/problemset/asc_format.h"

namespace problemset {

bool isDaySeasonality(int seasonality) { return seasonality == 5 || seasonality == 7; }

int16_t qualifiedSeries(const std::vector<int16_t>& types) {
    int16_t q = 0;
    // Comparing i + 1 leaves out the output series and keeps an empty list from wrapping size() -
    // 1.
    for (std::size_t i = 0; i + 1 < types.size(); ++i)
        if (types[i] >= 1 && types[i] <= 3) ++q;
    return q;
}

long long expectedLineCount(long long n, long long q, long long observations, long long future, long long retained) {
    return kObjectives + kDataProperties + 2 * n + n * observations + q * future + n * retained;
}

}  // namespace problemset
