// The series the "Plot Historical Values" window chose, as the line graph
// and the scatter of the historical plot find and standardize them.
#pragma once

#include <QString>
#include <vector>

class SpreadGrid;

// The name of plotted series `series` (from 0) of `count`: the chosen one,
// or the first available when one series is plotted and none was chosen.
QString plotSeriesName(int series, int count);

// Column of the plotted series named `name`; 0 when no header carries it.
int columnOf(const SpreadGrid& grid, const QString& name);

// Mean and SIGMA of rows 1..H of `col`; false when the variance is below 1e-30.
bool standardization(const SpreadGrid& grid, int col, int H, double& mean, double& sigma);
// The same of `values` (at least two).
bool standardization(const std::vector<double>& values, double& mean, double& sigma);

// A chosen series cannot be standardized: the person is told, and the
// plots go back to the values as they are, as a line graph.
void refuseStandardization();
