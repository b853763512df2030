/*
 * Reads a grid column into a vector, where position t holds grid row t + 1, and subtracts earlier
 * values from later ones at a fixed distance.
 */
#include "workbench/graph/differencing.h"

#include <algorithm>

#include "platform/grid/SpreadGrid.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/correlation_file.h"
#include "workbench/graph/plot_series.h"

std::vector<double> gridSeries(const SpreadGrid& grid, const QString& name, int count) {
    std::vector<double> values(static_cast<std::size_t>(std::max(count, 0)), kMissingPoint);
    const int col = columnOf(grid, name);
    if (col == 0) return values;
    for (std::size_t t = 0; t < values.size(); ++t)
        values[t] = leadingNumber(grid.cellText(col, static_cast<int>(t) + 1).trimmed());
    return values;
}

std::vector<double> differenced(const std::vector<double>& values, int power, int from) {
    std::vector<double> changes(values.size(), kMissingPoint);
    // Starting no lower than `power` keeps t - power from going below zero: power 12 with from 1
    // starts at position 12.
    for (std::size_t t = static_cast<std::size_t>(std::max({from, power, 0})); t < values.size(); ++t)
        changes[t] = values[t] - values[t - static_cast<std::size_t>(power)];
    return changes;
}
