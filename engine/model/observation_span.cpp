// The data set cut to a span of its observations.
#include "engine/model/observation_span.h"

#include <cmath>
#include <cstddef>

#include "engine/data/series_table.h"

namespace tamberly {

namespace {
std::size_t at(int i) { return static_cast<std::size_t>(i); }
}  // namespace

void keepObservations(int first, int last) {
    const int n = last - first + 1;
    if (n < 1 || first < 1) return;
    // The rows after the span (the inputs' future values among them) move
    // with it: a trend's first forecast period follows its last observation.
    const int rows = XVAL_ROWS - (first - 1);
    for (int k = 1; k <= SER.NSERIE; ++k) {
        if (first > 1)
            for (int t = 1; t <= rows; ++t) SER.XVAL(at(t), at(k)) = SER.XVAL(at(first + t - 1), at(k));
        const std::size_t base = at((k - 1) * n);
        for (int t = 1; t <= n; ++t) SER.ZRAW(base + at(t)) = SER.XVAL(at(t), at(k));
    }
    SER.NOB = n;
}

bool regimeVaries(int k, int first, int last) {
    for (int t = first + 1; t <= last; ++t)
        if (std::fabs(SER.XVAL(at(t), at(k)) - SER.XVAL(at(t - 1), at(k))) >= 1.0e-6) return true;
    return false;
}

}  // namespace tamberly
