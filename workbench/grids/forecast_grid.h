// The forecast grid: one row per forecast period with its label, the
// forecast and, when the engine returned them, the confidence limits.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class SpreadGrid;

struct ForecastGridInput {
    int forecasts = 0;             // NF, forecasts returned
    int values = 0;                // forecast values returned: NF, or 3 NF with limits
    std::vector<double> returned;  // forecasts, lower limits, upper limits (from element 0)
    double confidence = 0;         // level of the limits in percent
    int observations = 0;          // NOB of the set
    int16_t beginYear = 0, beginPeriod = 0, seasonality = 0;
    std::optional<int> firstDay;   // day number of the first observation, when the set has a date
    QString outputName;            // the output series' name
    int decimals = 0;
};

// The label of forecast row i (from 1); `weekend` is the working-day
// allowance carried from row to row.
QString forecastLabel(const ForecastGridInput& in, int i, int& weekend);

void fillForecastGrid(SpreadGrid& grid, const ForecastGridInput& in);
