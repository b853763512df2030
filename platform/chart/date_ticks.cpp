/*
 * Chooses one calendar step for the whole axis, then labels the points where a new stretch of that
 * step begins. The average lengths in Step::days() serve only to choose the step; where labels
 * stand comes from bucket(), which counts real calendar units. Since neighbouring points are
 * compared, a missing date moves the label to the next point present: with no Monday in the
 * series, the week's label stands at Tuesday.
 */
#include "platform/chart/date_ticks.h"

#include <QLocale>
#include <algorithm>
#include <array>

namespace chart {

namespace {

enum class Unit { Day, Week, Month, Year };

struct Step {
    Unit unit;
    int count;
    double days() const {
        switch (unit) {
            case Unit::Day: return count;
            case Unit::Week: return 7.0 * count;
            case Unit::Month: return 30.44 * count;
            case Unit::Year: return 365.25 * count;
        }
        return count;
    }
};

// Must stay in rising order of length, because the first step wide enough is taken.
constexpr std::array<Step, 14> kSteps{{{Unit::Day, 1},
                                       {Unit::Day, 2},
                                       {Unit::Week, 1},
                                       {Unit::Week, 2},
                                       {Unit::Month, 1},
                                       {Unit::Month, 3},
                                       {Unit::Month, 6},
                                       {Unit::Year, 1},
                                       {Unit::Year, 2},
                                       {Unit::Year, 5},
                                       {Unit::Year, 10},
                                       {Unit::Year, 20},
                                       {Unit::Year, 50},
                                       {Unit::Year, 100}}};

// Which step-long stretch of the calendar a date falls in; weeks begin on
// Mondays (Julian day 0 was a Monday).
long long bucket(const QDate& d, const Step& step) {
    // Counts run from a fixed origin, not from the series' first date. With steps of 3 months,
    // March 2024 gives 24290 / 3 = 8096 and April 24291 / 3 = 8097, so quarters begin in January,
    // April, July and October.
    switch (step.unit) {
        case Unit::Day: return d.toJulianDay() / step.count;
        case Unit::Week: return d.toJulianDay() / (7LL * step.count);
        case Unit::Month: return (d.year() * 12LL + d.month() - 1) / step.count;
        case Unit::Year: return d.year() / step.count;
    }
    return 0;
}

bool startsBucket(const QDate& d, const Step& step) {
    return bucket(d.addDays(-1), step) != bucket(d, step);
}

QString text(const QDate& d, Unit unit) {
    const QLocale c = QLocale::c();
    switch (unit) {
        case Unit::Day:
        case Unit::Week: return c.toString(d, QStringLiteral("d MMM yyyy"));
        case Unit::Month: return c.toString(d, QStringLiteral("MMM yyyy"));
        case Unit::Year: return QString::number(d.year());
    }
    return {};
}

}  // namespace

std::vector<AxisLabel> dateAxisLabels(const std::vector<QDate>& dates, int first, int last, double pointWidth,
                                      int room) {
    std::vector<AxisLabel> shown;
    first = std::max(first, 1);
    last = std::min<int>(last, static_cast<int>(dates.size()));
    if (first > last) return shown;

    const auto at = [&dates](int p) -> const QDate& { return dates[static_cast<std::size_t>(p - 1)]; };
    // At least 1, so that equal or falling dates cannot give a zero or negative divisor below.
    const double daysPerPoint =
        last > first ? std::max(1.0, static_cast<double>(at(first).daysTo(at(last))) / (last - first)) : 1.0;
    // Stands when even 100 years is too narrow. For daily points 4 pixels apart and a room of 70,
    // two weeks give 56 pixels and a month about 122, so months are taken.
    Step step = kSteps.back();
    for (const Step& s : kSteps)
        if (s.days() / daysPerPoint * pointWidth >= room) {
            step = s;
            break;
        }
    for (int p = first; p <= last; ++p) {
        // The point before `first` is consulted although it is not shown, so moving the range does
        // not change which points carry labels. Point 1 has no predecessor and is compared with
        // the day before it.
        const bool begins = p > 1 ? bucket(at(p - 1), step) != bucket(at(p), step) : startsBucket(at(p), step);
        if (begins) shown.push_back({p, text(at(p), step.unit)});
    }
    return shown;
}

// Has the day form of text(); the two must change together.
QString widestDateLabel() { return QStringLiteral("28 Sep 2026"); }

QDate weekStart(int year, int week) { return QDate(year, 1, 1).addDays(7LL * (week - 1)); }

}  // namespace chart
