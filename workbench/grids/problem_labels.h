// Rewrites the row labels of the three problem-set grids from the open
// set's calendar: the historical rows from 1, the future and the retained
// rows numbered on from the last observation. With `withDates` a daily or
// working-day set with a known first day shows each row's date; without,
// periods alone.
#pragma once

#include "workbench/grids/row_labels.h"

class SpreadGrid;

// The open set's own calendar, from its first observation: a run that set
// early observations aside does not move it.
LabelCalendar setCalendar();

void relabelProblemGrids(SpreadGrid& history, SpreadGrid& future, SpreadGrid& retained, bool withDates);

// The forecast grid's labels "year/period" ("year" for seasonality 1),
// numbered on from the last observation.
void relabelForecastGrid(SpreadGrid& forecasts);
