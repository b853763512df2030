/*
 * Computes the values of calendar series row by row and works out which numbers an effect family
 * needs. effectFamily walks the periods from the start and lists the numbers as they turn up;
 * effectNumber reads such a number back from a series' name, and a PeriodMethod built with it
 * yields one value per row. The weekly effect of daily data carries state between rows, so its
 * rows must come once each and in order.
 */
#include "common/generated/period_methods.h"

#include <cctype>

#include "common/generated/day_of_month.h"

namespace vxgen {
namespace {

int quarterOfMonth(int month) { return (month - 1) / 3 + 1; }

// One working day on: from a Friday 3 days, a Saturday 2, else 1.
vxcal::CivilDate nextWorkingDay(const vxcal::CivilDate& d) {
    switch (vxcal::weekdayOf(d)) {
        case vxcal::Friday: return vxcal::addDays(d, 3);
        case vxcal::Saturday: return vxcal::addDays(d, 2);
        default: return vxcal::addDays(d, 1);
    }
}

vxcal::CivilDate nextDay(const vxcal::CivilDate& d, int seasonality) {
    if (seasonality == 5) return nextWorkingDay(d);
    return vxcal::addDays(d, seasonality == 52 ? 7 : 1);
}

bool daily(int seasonality) { return seasonality == 5 || seasonality == 7; }

}  // namespace

PeriodMethod::PeriodMethod(std::string_view method, int seasonality, int number, int beginWeek,
                           const vxcal::CivilDate& firstDate)
    : method_(method), seasonality_(seasonality), number_(number), week_(beginWeek), running_(firstDate) {}

std::optional<double> PeriodMethod::next(const PeriodRow& row) {
    const int s = seasonality_;
    if (method_ == "Month") {
        if (s != 12) return std::nullopt;
        return row.month == number_ ? 1 : 0;
    }
    if (method_ == "Quarter") {
        if (s != 4) return std::nullopt;
        return row.month == number_ ? 1 : 0;
    }
    if (method_ == "4-4-5") {
        if (s != 12 && !daily(s)) return std::nullopt;
        return row.month % 3 == 0 ? 5 : 4;
    }
    if (method_ == "MonthlyEffect") return row.month == number_ ? 1 : 0;
    if (method_ == "QuarterlyEffect") {
        const int quarter = s == 4 ? row.month : quarterOfMonth(row.month);
        return quarter != 4 && quarter == number_ ? 1 : 0;
    }
    if (method_ == "DailyEffect") {
        if (!daily(s)) return std::nullopt;
        return row.labelDay == number_ ? 1 : 0;
    }
    if (method_ == "WeeklyEffect") {
        if (s == 52) return row.labelPeriod == number_ ? 1 : 0;
        if (!daily(s)) return std::nullopt;
        // Taken before the calendar moves on, so that the first row still belongs to the beginning
        // week.
        const double value = week_ == number_ ? 1 : 0;
        const int weekday = weekdaySundayFirst(running_);
        if (s == 5) {
            // Days count from Sunday = 1: Friday, Saturday and Sunday all jump to Monday and open
            // a new week, while ahead is 0 on the other days, which move on by one day within the
            // week.
            const int ahead = weekday == 6 ? 3 : weekday == 7 ? 2 : weekday == 1 ? 1 : 0;
            running_ = vxcal::addDays(running_, ahead ? ahead : 1);
            if (ahead) ++week_;
        } else {
            // Seven-day weeks turn after Saturday, so Sunday's row is the first with the new
            // number.
            if (weekday == 7) ++week_;
            running_ = vxcal::addDays(running_, 1);
        }
        // Week 53 becomes week 1: the running count knows no longer year.
        if (week_ > 52) week_ = 1;
        return value;
    }
    return std::nullopt;
}

// Reads the digits at the end of the name: "WEEKLYEFFECT12" gives 12, a name without digits 0.
int effectNumber(std::string_view name) {
    std::size_t i = name.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
    int n = 0;
    for (std::size_t k = i; k < name.size(); ++k) n = n * 10 + (name[k] - '0');
    return n;
}

std::string_view effectStem(std::string_view method) {
    if (method == "MonthlyEffect") return "MONTHLYEFFECT";
    if (method == "QuarterlyEffect") return "QUARTERLYEFFECT";
    if (method == "DailyEffect") return "DAILYEFFECT";
    if (method == "WeeklyEffect") return "WEEKLYEFFECT";
    return {};
}

std::vector<int> effectFamily(std::string_view method, const FamilyStart& f) {
    std::vector<int> numbers;
    std::size_t most = 0;
    int last = 0;
    // Comparing with the last number alone is enough to avoid duplicates: the walk is cyclic and
    // stops at `most` numbers, before it comes round to the first one again.
    const auto append = [&](int n) {
        if (numbers.size() < most && n != last) {
            numbers.push_back(n);
            last = n;
        }
    };
    if (method == "MonthlyEffect") {
        most = 11;
        if (f.seasonality == 12) {
            // December gives way to January, here and in the walk: a start in month 11 with three
            // steps gives 11, 1, 2 and 3.
            int m = f.beginPeriod == 12 ? 1 : f.beginPeriod;
            numbers.push_back(m);
            last = m++;
            for (int k = 0; k < f.steps && numbers.size() < most; ++k) {
                if (m == 12) m = 1;
                append(m);
                ++m;
            }
        } else {
            vxcal::CivilDate d = f.firstDate;
            numbers.push_back(d.month);
            last = d.month;
            for (int k = 0; k < f.steps && numbers.size() < most; ++k) {
                if (d.month != 12) append(d.month);
                d = nextDay(d, f.seasonality);
            }
        }
    } else if (method == "DailyEffect") {
        const int days = f.seasonality == 5 ? 5 : 7;
        most = static_cast<std::size_t>(days - 1);
        int d = f.beginPeriod;
        numbers.push_back(d);
        last = d;
        for (int k = 0; k < f.steps && numbers.size() < most; ++k) {
            // The last day is left out unless the walk starts on it: of seven days, a start on 3
            // gives 3, 4, 5, 6, 1, 2 and a start on 7 gives 7, 1, 2, 3, 4, 5.
            if (d != days) append(d);
            d = d % days + 1;
        }
    } else if (method == "WeeklyEffect") {
        most = 51;
        int w = f.beginPeriod;
        numbers.push_back(w);
        last = w;
        for (int k = 0; k < f.steps && numbers.size() < most; ++k) {
            if (w != 52) append(w);
            w = w % 52 + 1;
        }
    } else if (method == "QuarterlyEffect") {
        most = 3;
        // Quarter 4 counts as quarter 1. Quarterly data from quarter 3 with four steps meets 3, 4,
        // 1 and 2, which append turns into the family 3, 1, 2.
        const auto asFirst = [](int q) { return q == 4 ? 1 : q; };
        int q = f.seasonality == 4 ? f.beginPeriod
                : f.seasonality == 12 ? quarterOfMonth(f.beginPeriod)
                                      : quarterOfMonth(f.firstDate.month);
        q = asFirst(q);
        numbers.push_back(q);
        last = q;
        int cycle = q, month = f.beginPeriod;
        vxcal::CivilDate d = f.firstDate;
        for (int k = 0; k < f.steps && numbers.size() < most; ++k) {
            int r = 0;
            if (f.seasonality == 4) {
                r = cycle;
                cycle = cycle % 4 + 1;
            } else if (f.seasonality == 12) {
                // The month moves before it is read, since the first month's quarter is already
                // in; the other two branches read first and move afterwards.
                month = month % 12 + 1;
                r = quarterOfMonth(month);
            } else {
                r = quarterOfMonth(d.month);
                d = nextDay(d, f.seasonality);
            }
            append(asFirst(r));
        }
    }
    return numbers;
}

}  // namespace vxgen
