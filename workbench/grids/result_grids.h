// The result grids of a run beside the forecast grid: actuals against the
// final model's fit, retained actuals against the forecasts, and every
// series of the final model over history and forecast periods. Row 1 holds
// the headings, the data start in row 2; each fill rebuilds its grid.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class SpreadGrid;

// How the rows of the actual-and-fit and final-model grids are labelled.
struct ResultCalendar {
    int16_t beginYear = 0, beginPeriod = 0, seasonality = 0;  // the beginning and seasonality the engine returned
    int16_t setSeasonality = 0;      // the problem set's seasonality, which chooses the label form
    int firstObservation = 1;        // M: the first observation the final model covers
    std::optional<int> firstDay;     // day number of the set's first observation, when it has a date
};

// The label of data row `a` (from 1), standing for observation M + a - 1.
// `weekend` carries the working-day allowance from row to row (start at 0
// and ask for the rows in order).
QString resultLabel(const ResultCalendar& calendar, int a, int& weekend);

// The error columns of a result grid: column 4 gets column 2 less column 3
// of each data row, column 5 the error in percent of column 2 ("0" for no
// error, "-99.99" for an actual of 0).
QString percentError(double actual, double error);

struct ActFitInput {
    ResultCalendar calendar;
    int labelRows = 0;                 // DataProp(5) - DataProp(8)
    std::vector<double> fitted;        // the fitted values, from element 0
    int startUp = 0;                   // leading rows without a fitted value
    int decimals = 0;
};

// Five columns: period, "Actual" (column 1 of `history` at the covered
// observations), "Fit", "Error", "% Error".
void fillActFit(SpreadGrid& grid, const SpreadGrid& history, const ActFitInput& in);

// Five columns: period and "Actual" from the retained-values grid, "Forecast"
// from the forecast grid (its column 3 when it shows limits, else column 2),
// "Error", "% Error"; one row per forecast.
void fillActFore(SpreadGrid& grid, const SpreadGrid& retained, const SpreadGrid& forecast, int forecasts, int decimals);

struct ActFVsInput {
    ResultCalendar calendar;
    int periods = 0;                            // rows of values: history and forecast periods
    std::vector<QString> names;                 // series names, the output series last
    std::vector<std::vector<double>> values;    // values[s][p], series and period from 0
    int decimals = 0;
};

// The output series in column 2, the inputs in columns 3 on in the engine's order.
void fillActFVs(SpreadGrid& grid, const ActFVsInput& in);
