// Groups of seasonal dummies: one series per month, quarter or week of the
// year that the data meet, in the order met, one left out as the reference.
#include <functional>

#include "batch/generator/period_calendar.h"
#include "batch/generator/user_kinds.h"

namespace vxgen {

namespace {

struct Group {
    QString prefix;       // "MONTHLYEFFECT" ...
    QString words;        // the kind in the refusal line
    QString familyWords;  // what may not be added
    int maxSeries = 0;
    int skipped = 0;      // the reference left out, 0 for none
    // Returns 0 for a period past the computed dates; no month, quarter or week has that number,
    // so such a period stays 0 in the series.
    std::function<int(int)> numberOf;      // the period's month, quarter or week number, for the values
    std::function<int(int)> scanNumberOf;  // the same for the scan of the names
    int scanPeriods = 0;
};

int quarterOfMonth(int month) { return (month - 1) / 3 + 1; }
// The start counts from 1 and i from 0: start 11, i 2 and cycle 12 give (10 + 2) % 12 + 1 = 1, so
// November is followed two periods later by January.
int cyclic(int start, int i, int cycle) { return (start - 1 + i) % cycle + 1; }

// Decides by kind and by whether the selections hold a first date. Dated monthly and quarterly
// groups take their numbers from calendar dates, the others count on from the file's begin period.
// The lambdas capture their dates and start by value because they outlive this function.
Group groupFor(RunContext& run, const QString& kind) {
    WorkingSet& set = run.set;
    const int nob = set.observations, nfv = set.ensureFuture();
    const int seasonality = run.savedSeasonality();
    const bool dated = run.sel[DateOfFirstObservation].trimmed() != QLatin1String(kNoDate);
    const int periods = nob + nfv;
    Group g;
    if (kind == QLatin1String("MonthlyEffect")) {
        g = {QStringLiteral("MONTHLYEFFECT"), dated ? QStringLiteral("Monthly Effect") : QStringLiteral("MonthlyEffect"),
             QStringLiteral("Monthly"), 11, 12, {}, {}, periods - 1};
        if (dated) {
            const auto dates = periodDates(seasonality, firstObservationDate(run.sel[DateOfFirstObservation], seasonality),
                                           set.begYear, set.begPeriod, periods);
            g.numberOf = [dates](int i) { return i < static_cast<int>(dates.size()) ? dates[static_cast<std::size_t>(i)].month : 0; };
        } else {
            const int begin = set.begPeriod;
            g.numberOf = [begin](int i) { return cyclic(begin, i, 12); };
        }
        g.scanNumberOf = g.numberOf;
    } else if (kind == QLatin1String("QuarterlyEffect")) {
        // No fixed quarter is skipped here; the limit of 3 leaves out whichever quarter would be
        // met fourth. Data starting in quarter 2 get series 2, 3 and 4, and quarter 1 is the
        // reference.
        g = {QStringLiteral("QUARTERLYEFFECT"), QStringLiteral("QuarterlyEffect"), QStringLiteral("QuarterlyEffect"), 3, 0,
             {}, {}, nob - 1};
        const int begin = set.begPeriod;
        if (dated) {
            const vxcal::CivilDate first = firstObservationDate(run.sel[DateOfFirstObservation], seasonality);
            const auto dates = periodDates(seasonality, first, set.begYear, set.begPeriod, periods);
            g.numberOf = [dates](int i) {
                return i < static_cast<int>(dates.size()) ? quarterOfMonth(dates[static_cast<std::size_t>(i)].month) : 0;
            };
            // The names are found day by day.
            g.scanNumberOf = [first](int i) { return quarterOfMonth(vxcal::addDays(first, i).month); };
            g.scanPeriods = periods - 1;
        } else if (set.seasonality == 12) {
            g.numberOf = [begin](int i) { return quarterOfMonth(cyclic(begin, i, 12)); };
            g.scanNumberOf = g.numberOf;
        } else {
            g.numberOf = [begin](int i) { return cyclic(begin, i, 4); };
            g.scanNumberOf = g.numberOf;
        }
    } else {
        g = {QStringLiteral("WEEKLYEFFECT"), QStringLiteral("WeeklyEffect"), QStringLiteral("WeeklyEffect"), 51, 52,
             {}, {}, periods - 1};
        const int begin = set.begPeriod;
        g.numberOf = [begin](int i) { return cyclic(begin, i, 52); };
        g.scanNumberOf = g.numberOf;
    }
    return g;
}

}  // namespace

bool addEffectGroup(RunContext& run, std::int16_t type, const QString& kind) {
    WorkingSet& set = run.set;
    const Group g = groupFor(run, kind);
    // The first period's number goes in even when it equals the skipped one. A long monthly file
    // starting in December thus gets 12, 1, 2 and so on to 10, and the limit of 11 makes November
    // the reference.
    std::vector<int> numbers{g.scanNumberOf(0)};
    for (int i = 0; i < g.scanPeriods && static_cast<int>(numbers.size()) < g.maxSeries; ++i) {
        const int n = g.scanNumberOf(i);
        // Comparing with the last number alone is enough: equal numbers come in runs, such as the
        // days of one month, and the limit stops the scan before the cycle comes round to the
        // first number again.
        if (n != numbers.back() && n != g.skipped) numbers.push_back(n);
    }
    // The whole group is counted before the first append, so the set gets either every series of
    // the group or none.
    if (set.seriesCount() + static_cast<int>(numbers.size()) > kMaxSeries) {
        run.log.refuse(QStringLiteral("Adding the \"%1\" series would exceed the maximum Number of Series allowed.  "
                                      "Therefore, none of the \"%2\" series may be added.")
                           .arg(g.words, g.familyWords));
        return false;
    }
    for (const int n : numbers) {
        GenSeries series = set.zeroSeries(QStringLiteral("G_") + g.prefix + QString::number(n), type);
        // The series starts as zeros and only the periods of its own number become 1, so
        // G_MONTHLYEFFECT3 marks the March periods.
        for (int i = 0; i < set.filledPeriods(series); ++i)
            if (g.numberOf(i) == n) WorkingSet::set(series, i, 1.0);
        set.append(std::move(series));
    }
    return true;
}

}  // namespace vxgen
