// FASTFOR1: a run that forecasts from the stored model QUICKF.MOD, whose
// series list may hold inputs the engine generated earlier (interventions
// "I~", day-of-month dummies "FIXED_DAY") that the data set lacks. The
// model's series list becomes the table's; each series the data set holds
// keeps its own values (matched by name), the generated and lead-shifted
// inputs are rebuilt over the observations and forecast periods (RECONA).
#pragma once

#include <string_view>

namespace tamberly {

// The number of series a model file holds (columns 38-41 of its first
// line), 0 when the file is missing or the count does not read.
int modelFileSeries(std::string_view name);

// IRETC: 1073 without FAST.DAT, 1074 without QUICKF.MOD (the table is then
// untouched); GETMOD's and RECONA's codes.
void FASTFOR1();

}  // namespace tamberly
