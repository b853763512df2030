/*
 * Counts the detected events of each kind in a range of periods and turns their rate and sizes
 * into variance added to a forecast lead.
 */
#include "engine/forecast/future_events.h"

#include <algorithm>

namespace tamberly {

namespace {

// The variance one event kind adds to a period it may arrive in.
double perPeriodVariance(const FuturePulses& events) {
    if (events.sizes.empty()) return 0.0;
    double squares = 0;
    for (double size : events.sizes) squares += size * size;
    // The mean square is taken about 0: a rate of 0.1 with sizes 3 and -4 gives 0.1 * 25 / 2 =
    // 1.25.
    return events.rate * squares / static_cast<double>(events.sizes.size());
}

}  // namespace

FuturePulses futurePulses(const std::vector<double>& pulse, int first, int last) {
    FuturePulses f;
    // Periods beyond the end of pulse hold no event but still count here, which lowers the rate.
    const int periods = last - std::max(first, 1) + 1;
    for (int t = std::max(first, 1); t <= last; ++t)
        if (static_cast<std::size_t>(t) < pulse.size() && pulse[static_cast<std::size_t>(t)] != 0.0) {
            f.sizes.push_back(pulse[static_cast<std::size_t>(t)]);
            f.periods.push_back(t);
        }
    f.rate = periods > 0 ? static_cast<double>(f.sizes.size()) / periods : 0.0;
    return f;
}

FutureEvents futureEvents(const std::vector<double>& pulse, const std::vector<double>& shift,
                          const std::vector<double>& seasonalShift, int first, int last) {
    return {futurePulses(pulse, first, last), futurePulses(shift, first, last),
            futurePulses(seasonalShift, first, last)};
}

double futureEventVariance(const FutureEvents& events, const double* psi, int h, int seasons) {
    double psiSquares = 0;
    for (int j = 0; j < h; ++j) psiSquares += psi[j] * psi[j];
    // Counts the leads of h's season up to h: with 12 seasons, h = 13 gives 2, for leads 1 and 13.
    const int seasonLeads = (h - 1) / std::max(seasons, 1) + 1;
    return perPeriodVariance(events.pulses) * psiSquares + perPeriodVariance(events.shifts) * h +
           perPeriodVariance(events.seasonalShifts) * seasonLeads;
}

}  // namespace tamberly
