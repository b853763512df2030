// Where the time axis of a graph image puts its labels: on calendar steps
// (every period, every quarter, every year or every few years, by the span
// shown), counted from the first point that falls on such a step.
#pragma once

#include <QString>

namespace batchrun {

struct CalendarTicks {
    int first = 1;  // the first labelled point, from 1
    int every = 1;  // periods between labels
    bool yearsOnly = false;  // the labels name the year alone
};

// The ticks of `points` points whose first is period `beginPeriod` of
// `beginYear` at `seasonality` periods a year; at most `maxTicks` labels.
CalendarTicks calendarTicks(int seasonality, int beginYear, int beginPeriod, int points, int maxTicks = 12);

// The label of a tick at `year` and `period`.
QString tickLabel(const CalendarTicks& ticks, int seasonality, int year, int period);

}  // namespace batchrun
