/*
 * Picks the finest label step that keeps the number of labels within the limit, then walks the
 * points from the first until one falls on a calendar boundary of that step.
 */
#include "batch/run/calendar_ticks.h"

#include <vector>

namespace batchrun {
namespace {

// Year and period of point `p` (from 1).
void yearAndPeriod(int seasonality, int beginYear, int beginPeriod, int p, int& year, int& period) {
    if (seasonality <= 1) {
        year = beginYear + p - 1;
        period = 0;
        return;
    }
    // Counts periods from the start of beginYear: at 4 a year from 2020 period 3, point 4 gives
    // index 5, so 2021 period 2.
    const int index = (beginPeriod - 1) + (p - 1);
    year = beginYear + index / seasonality;
    period = index % seasonality + 1;
}

// Whether point `p` starts a step of `every` periods on the calendar.
bool onStep(int seasonality, int year, int period, int every) {
    if (seasonality <= 1) return year % every == 0;
    if (every < seasonality) return (period - 1) % every == 0;
    return period == 1 && year % (every / seasonality) == 0;
}

}  // namespace

CalendarTicks calendarTicks(int seasonality, int beginYear, int beginPeriod, int points, int maxTicks) {
    const int s = seasonality < 1 ? 1 : seasonality;
    std::vector<int> steps{1};
    if (s > 1 && s % 4 == 0 && s / 4 > 1) steps.push_back(s / 4);
    for (int years : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000})
        if (s * years > 1) steps.push_back(s * years);
    CalendarTicks ticks;
    for (int every : steps) {
        ticks.every = every;
        // Rounded up: 60 monthly points need 60, 20 or 5 labels at steps 1, 3 and 12, so a limit
        // of 12 takes 12. When no step fits, the largest stays.
        if ((points + every - 1) / every <= maxTicks) break;
    }
    ticks.yearsOnly = s > 1 && ticks.every >= s;
    // When the points shown hold no boundary, first keeps its default of 1.
    for (int p = 1; p <= points && p <= ticks.every * 2; ++p) {
        int year = 0, period = 0;
        yearAndPeriod(s, beginYear, beginPeriod, p, year, period);
        if (onStep(s, year, period, ticks.every)) {
            ticks.first = p;
            break;
        }
    }
    return ticks;
}

QString tickLabel(const CalendarTicks& ticks, int seasonality, int year, int period) {
    if (seasonality <= 1 || ticks.yearsOnly) return QString::number(year);
    return QString::number(year) + QLatin1Char('/') + QString::number(period);
}

}  // namespace batchrun
