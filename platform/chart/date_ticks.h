// Ticks of a time axis whose points carry calendar dates (daily, working-day
// and weekly series): a label where a day, week, month, quarter, half year
// or run of years begins, the shortest of these steps whose labels do not
// touch. Day and week steps show the day, month steps the month and year,
// year steps the year alone.
#pragma once

#include <QDate>
#include <vector>

#include "platform/chart/calendar_ticks.h"

namespace chart {

// `dates` per point (index point - 1), every one valid; points `first` to
// `last` are shown, `pointWidth` pixels apart; a label needs `room` pixels.
std::vector<AxisLabel> dateAxisLabels(const std::vector<QDate>& dates, int first, int last, double pointWidth,
                                      int room);

// The widest label the rule writes, for the room it needs.
QString widestDateLabel();

// The first day of week `week` of `year` as weekly series count weeks:
// 1 January, then seven days on per week.
QDate weekStart(int year, int week);

}  // namespace chart
