// The working days of each period, less the standard holidays in it.
#include <array>
#include <vector>

#include "batch/generator/holiday_rules.h"
#include "batch/generator/period_calendar.h"
#include "batch/generator/user_kinds.h"

namespace vxgen {

namespace {

using vxcal::CivilDate;

// The holidays that may take a working day, by the month of the period's date.
const std::vector<const char*>& candidatesOf(int month) {
    // July 4th is also listed under June and New Year under December, so holidayIn asks for them
    // too when the period's date lies in the month before.
    static const std::array<std::vector<const char*>, 12> table = {{
        {"M_NEWYEARS", "M_MARTINLKING"},
        {"M_STVALENTINES", "M_PRESIDENTSDAY"},
        {"M_STPATRICKS"},
        {},
        {"M_MOTHERSDAY", "M_MEMORIALDAY"},
        {"M_FATHERSDAY", "M_JULY4TH"},
        {"M_JULY4TH"},
        {},
        {"M_LABORDAY"},
        {},
        {"M_THANKSGIVING", "M_VETERANSDAY"},
        {"M_CHRISTMAS", "M_NEWYEARS"},
    }};
    // The month must be 1 to 12; the index is not checked.
    return table[static_cast<std::size_t>(month - 1)];
}

// Monthly data subtract a fixed count whatever the year.
constexpr int kMonthlyHolidays[12] = {2, 2, 1, 0, 2, 1, 1, 0, 1, 1, 2, 1};

// Stops at the first match, so a period loses one day at most, even with two holidays in it.
// Months with an empty list never match.
bool holidayIn(const CivilDate& d, int seasonality) {
    for (const char* name : candidatesOf(d.month))
        if (isHoliday(d, QLatin1String(name), seasonality)) return true;
    return false;
}

int weekdaysOfMonth(int year, int month) {
    int count = 0;
    for (int day = 1; day <= vxcal::daysInMonth(year, month); ++day) {
        // Numbers 2 to 6 count as working days. A February of 28 days has each weekday four times
        // and gives 20.
        const int w = weekdayNumber({year, month, day});
        count += w >= 2 && w <= 6;
    }
    return count;
}

double businessDays(const CivilDate& d, int seasonality) {
    switch (seasonality) {
    case 5: {
        const int w = weekdayNumber(d);
        if (w < 2 || w > 6) return 0;
        return holidayIn(d, seasonality) ? 0 : 1;
    }
    // No weekend test here: in seven-day data a Saturday or Sunday counts as a working day.
    case 7: return holidayIn(d, seasonality) ? 0 : 1;
    // Uses the fixed table, not holidayIn: a 28-day February gives 20 - 2 = 18.
    case 12: return weekdaysOfMonth(d.year, d.month) - kMonthlyHolidays[d.month - 1];
    case 52: return 8 - weekdayNumber(d) - (holidayIn(d, seasonality) ? 1 : 0);
    default: return 0;
    }
}

}  // namespace

void addBusinessDays(RunContext& run, const UserSeries& user) {
    WorkingSet& set = run.set;
    GenSeries series = set.zeroSeries(user.name, user.type);
    const int seasonality = run.savedSeasonality();
    // An unset date counts from the zero date.
    const auto first = parseDateText(run.sel[DateOfFirstObservation]);
    // Only monthly data may go without a readable first date. The error is thrown before the
    // append below, so the set gains no half-made series.
    if (!first && seasonality != 12)
        throw GeneratorError(QStringLiteral("The date of the first observation, \"%1\", is not a date. The file was not adjusted.")
                                 .arg(run.sel[DateOfFirstObservation]));
    const auto dates = periodDates(seasonality, first.value_or(zeroDate()), set.begYear, set.begPeriod, set.filledPeriods(series));
    for (int i = 0; i < static_cast<int>(dates.size()); ++i)
        WorkingSet::set(series, i, businessDays(dates[static_cast<std::size_t>(i)], seasonality));
    // The series is moved into the set and must not be used afterwards.
    set.append(std::move(series));
}

}  // namespace vxgen
