// RULE: the calendar rules of daily forecasts. Where the history shows an
// exact, repeated pattern (after an event of a 0/1 input, on one day of the
// week, on joint events with a day-of-week dummy, on a weekday in every
// week, or within 10 % on a holiday), the pattern's value replaces the model
// forecast at the future occurrences.
#pragma once

namespace tamberly {

// Rule numbers of the final table.
enum ForecastRule { RULE_EVENT = 2, RULE_DAY_OF_WEEK = 4, RULE_JOINT_EVENT = 5, RULE_WEEKDAY = 6, RULE_HOLIDAY = 8 };

// Applies the rules to the output's forecasts (XVAL rows NOB+1..NOB+NF);
// every modified forecast also goes to fore1 and fore2 (indexed by forecast
// period from 0). Nothing with NORULE.ZMT.
void RULE(double* fore1, double* fore2);

}  // namespace tamberly
