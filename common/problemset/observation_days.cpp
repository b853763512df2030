#include "common/problemset/observation_days.h"

namespace problemset {

namespace {

const QDate& dayZero() {
    static const QDate zero(1899, 12, 30);
    return zero;
}

}  // namespace

int dayNumber(const QDate& date) { return static_cast<int>(dayZero().daysTo(date)); }

QDate dateOfDay(int day) { return dayZero().addDays(day); }

bool isSaturday(int day) { return dateOfDay(day).dayOfWeek() == Qt::Saturday; }

int workingDay(int firstDay, int n) {
    int day = firstDay;
    int steps = n - 1;
    // A first day on a weekend is followed by the days up to the Monday.
    while (steps > 0 && dateOfDay(day).dayOfWeek() >= Qt::Saturday) {
        ++day;
        --steps;
    }
    if (steps <= 0) return day;
    // From a weekday on, five observations make a week.
    const int weekday = dateOfDay(day).dayOfWeek() - Qt::Monday;  // 0 Monday to 4 Friday
    const int reached = weekday + steps;
    return day - weekday + 7 * (reached / 5) + reached % 5;
}

QDate observationDate(int seasonality, int firstDay, int n) {
    switch (seasonality) {
        case 7: return dateOfDay(firstDay + n - 1);
        case 5: return dateOfDay(workingDay(firstDay, n));
        case 52: return dateOfDay(firstDay + 7 * (n - 1));
        default: return {};
    }
}

}  // namespace problemset
