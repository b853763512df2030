// The kind branches of cGraph.DrawGraph that show what the run made of the
// series: cleansed data and residuals, the correlation graphs, the
// forecasts against the retained values, the forecasts alone and the
// future values of the inputs.
#pragma once

#include <vector>

#include <QString>

#include "engine/core/array1.h"

class SpreadGrid;
struct GraphFill;

// Actuals (set 1) and the cleansed values (set 2) over the history.
void cleansedData(GraphFill& fill);
// The residuals alone, NumberofResiduals points.
void residuals(GraphFill& fill);
// Actuals (set 1) and residuals (set 2) over the history.
void actualsAndResiduals(GraphFill& fill);
// Block `block` of the autocorrelation file `path`: the correlations (set
// 2) between the lower (set 1) and upper (set 3) edges of the confidence
// band, labelled by lag. Returns the band's confidence level.
QString correlations(GraphFill& fill, const QString& path, int block);
// The retained values (set 1) against the forecasts and their limits.
void retainedAndForecasts(GraphFill& fill);
// The forecasts of `values` (forecasts, lower and upper limits, a block of
// NumberofForecastData each), between their limits when the run returned
// them; the adjustable graph shows them alone.
void forecasts(GraphFill& fill, const tamberly::Vec1<double>& values);
// The original forecasts and every what-if scenario's, a set per column of
// `grid`; the object's first period becomes the first forecast period. A
// cell that is not a number raises the type mismatch.
void allScenarios(GraphFill& fill, const SpreadGrid& grid);
// One set per series column of the Future Values grid before its "DATE"
// column, `rows` points; hidden columns leave their set empty.
void futureValues(GraphFill& fill, const SpreadGrid& grid, int rows);

// The columns of the Future Values grid that the graph draws, one set each
// in order: those shown before the "DATE" column the holiday series append
// (every shown column when there is none).
std::vector<int> futureValueColumns(const SpreadGrid& grid);
// Every n-th label of a correlation or future-value graph of `points` points.
int wideLabelSpacing(int points);
