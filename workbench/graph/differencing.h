// The series of the historical grid as the differences plots read them, and
// their differences by a back-order power: the first differences of the
// "Plot Historical Values" window and the operators of the differencing
// window both come from here.
#pragma once

#include <QString>
#include <vector>

class SpreadGrid;

// Rows 1 to `count` of the first column headed `name` (both trimmed), read by
// the leading-number rule (no number gives 0); every value the missing mark
// when no column carries the name.
std::vector<double> gridSeries(const SpreadGrid& grid, const QString& name, int count);

// values[t] - values[t - power] at every position t from `from` (at least
// `power`) on; the positions before it hold the missing mark. Marks in
// `values` are subtracted like any value.
std::vector<double> differenced(const std::vector<double>& values, int power, int from);
