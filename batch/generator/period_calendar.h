// Dates and periods of the generator: the date texts of the selections, the
// date of each period of a data set, and the year-and-period arithmetic.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "engine/core/civil_date.h"

namespace vxgen {

// The text that stands for no date.
inline constexpr char kNoDate[] = "00/00/01";
// 30 December 1899, the zero date.
vxcal::CivilDate zeroDate();

// A month/day/four-digit-year text; "00/00/01" is the zero date; anything
// else gives nothing.
std::optional<vxcal::CivilDate> parseDateText(const QString& text);

// The number a text begins with, 0 when it begins with none.
double leadingNumber(const QString& text);
// A number as a 16-bit integer, halves to the even neighbour.
int roundedInteger(double value);

// Weekday number Sunday 1 ... Saturday 7.
int weekdayNumber(const vxcal::CivilDate& date);
vxcal::CivilDate addMonths(const vxcal::CivilDate& date, int months);

// The date after `date` in a data set of the seasonality: the next working
// day (Friday to Monday) for 5, the next day for 7, the next week for 52.
vxcal::CivilDate nextDay(const vxcal::CivilDate& date, int seasonality);

// The dates of `count` periods: for 5, 7 and 52 from `first` by the steps
// above, for 12 the first day of each month from month `begPeriod` of
// `begYear`; empty for any other seasonality.
std::vector<vxcal::CivilDate> periodDates(int seasonality, const vxcal::CivilDate& first, int begYear,
                                          int begPeriod, int count);

// 0-based index of year/period on the time axis of a data set that begins
// with begYear/begPeriod.
int periodIndex(int begYear, int begPeriod, int year, int period, int seasonality);

}  // namespace vxgen
