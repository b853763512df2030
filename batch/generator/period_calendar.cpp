/*
 * Turns typed text into dates and numbers and lays out the date of each period of a data set.
 * periodDates walks from a start, through nextDay for day and week data and through addMonths for
 * months. periodIndex goes the other way, from a year and period to a position counted from the
 * start of the data set.
 */
#include "batch/generator/period_calendar.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace vxgen {

vxcal::CivilDate zeroDate() { return {1899, 12, 30}; }

std::optional<vxcal::CivilDate> parseDateText(const QString& text) {
    const QString t = text.trimmed();
    // Tested before the pattern, which wants a four-digit year and would turn this text away.
    if (t == QLatin1String(kNoDate)) return zeroDate();
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = form.match(t);
    if (!m.hasMatch()) return std::nullopt;
    // The text has the month first and CivilDate the year: 3/15/2024 becomes {2024, 3, 15}.
    const vxcal::CivilDate date{m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt()};
    if (!vxcal::isValidDate(date)) return std::nullopt;
    return date;
}

double leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto m = number.match(text.trimmed());
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

int roundedInteger(double value) { return static_cast<int>(std::nearbyint(value)); }

int weekdayNumber(const vxcal::CivilDate& date) { return static_cast<int>(vxcal::weekdayOf(date)) % 7 + 1; }

vxcal::CivilDate addMonths(const vxcal::CivilDate& date, int months) {
    // Counts months from year 0, so year ends need no special case. 31 January 2023 plus 1 gives
    // 24277, which splits into 2023 and month 2, and the day is cut from 31 to 28.
    const int index = date.year * 12 + (date.month - 1) + months;
    const int year = index / 12, month = index % 12 + 1;
    const int day = std::min(date.day, vxcal::daysInMonth(year, month));
    return {year, month, day};
}

vxcal::CivilDate nextDay(const vxcal::CivilDate& date, int seasonality) {
    if (seasonality == 52) return vxcal::addDays(date, 7);
    // Only Friday skips the weekend, so five-day data relies on a first date that is a working
    // day.
    if (seasonality == 5 && vxcal::weekdayOf(date) == vxcal::Friday) return vxcal::addDays(date, 3);
    return vxcal::addDays(date, 1);
}

std::vector<vxcal::CivilDate> periodDates(int seasonality, const vxcal::CivilDate& first, int begYear,
                                          int begPeriod, int count) {
    std::vector<vxcal::CivilDate> dates;
    if (seasonality == 12) {
        const vxcal::CivilDate start{begYear, begPeriod, 1};
        for (int i = 0; i < count; ++i) dates.push_back(addMonths(start, i));
    } else if (seasonality == 5 || seasonality == 7 || seasonality == 52) {
        vxcal::CivilDate d = first;
        for (int i = 0; i < count; ++i, d = nextDay(d, seasonality)) dates.push_back(d);
    }
    return dates;
}

int periodIndex(int begYear, int begPeriod, int year, int period, int seasonality) {
    // Years as typed may be anything an int holds: far off, the index only
    // has to lie outside every data set, with room for a count after it.
    constexpr long long kFarOff = 1LL << 30;
    // With a start of 2020/3 and seasonality 12, 2021/1 gives 12 + 1 - 3 = 10; a negative index
    // lies before the start.
    const long long index = (static_cast<long long>(year) - begYear) * seasonality + period - begPeriod;
    return static_cast<int>(std::clamp(index, -kFarOff, kFarOff));
}

}  // namespace vxgen
