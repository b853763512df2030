// The period and calendar-effect methods of user-defined series: "Month",
// "Quarter", "4-4-5" and the families "MonthlyEffect", "QuarterlyEffect",
// "DailyEffect" and "WeeklyEffect" (one series per period number but one).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/civil_date.h"

namespace vxgen {

// What a method reads of one row.
struct PeriodRow {
    int month = 0;         // the month of the row's date; for monthly data its period, for quarterly its quarter
    int labelPeriod = 0;   // the number after the first "/" of the row's label
    int labelDay = 0;      // the single character after that "/", as a number
};

// Fills one series over the rows of the historical grid and then of the
// Future Values grid, in order: the weekly effect of daily data counts its
// weeks along a running calendar that goes on from one grid to the next.
class PeriodMethod {
public:
    // `number` is the chosen month or quarter, or the number in an effect
    // series' name; `beginWeek` the beginning major period, `firstDate` the
    // first observation.
    PeriodMethod(std::string_view method, int seasonality, int number, int beginWeek, const vxcal::CivilDate& firstDate);

    // The row's value, or none when the method writes nothing for this
    // seasonality (the row keeps its 0).
    std::optional<double> next(const PeriodRow& row);

private:
    std::string method_;
    int seasonality_, number_;
    int week_;
    vxcal::CivilDate running_;
};

// The number that an effect series' name carries after its stem.
int effectNumber(std::string_view name);

// The numbers of an effect family for a problem set, in the order its
// series are added: `steps` periods after the first one are walked.
struct FamilyStart {
    int seasonality = 0;
    int beginPeriod = 0;
    vxcal::CivilDate firstDate;
    int steps = 0;  // observations + future values - 1 (quarterly effect: observations - 1)
};
std::vector<int> effectFamily(std::string_view method, const FamilyStart& start);

// The stem of an effect family's names ("MONTHLYEFFECT" ...); empty for
// any other method.
std::string_view effectStem(std::string_view method);

}  // namespace vxgen
