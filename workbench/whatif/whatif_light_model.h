// The input series of the last run's light model as the what-if grids
// show them: name and future values of each, in the light model's order.
#pragma once

#include <QString>
#include <vector>

struct WorkbenchData;

struct LightModelSeries {
    QString name;
    std::vector<double> future;
};

struct LightModelInputs {
    std::vector<LightModelSeries> series;
    // The largest number of future values of a series (0 without series).
    int longest() const;
};

// From the light-model lines (N in line 1, columns 37-40; per series its
// name in columns 1-22 and its count of future values in columns 29-32 of
// line i + 1) and the future values read after the run. Empty when the
// run left no light model.
LightModelInputs lightModelInputs(const WorkbenchData& d);
