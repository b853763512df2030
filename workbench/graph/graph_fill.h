// The point loop of the graph code: value steps, empty steps and label
// steps on the object's graph control, keeping the object's value range.
#pragma once

#include "workbench/graph/cGraph.h"

class GraphControl;

struct GraphFill {
    cGraph& g;
    GraphControl& graph;

    // Writes v at (set, point) and takes the value the control holds into the
    // range; NaN leaves the point without data.
    void value(int set, int point, double v);
    // A point of `set` without data: kept out of the line and the range.
    void empty(int set, int point);
    // The label of point `point` for period number q.
    void label(int point, int q);
    // The label of point `point` of a graph that starts after `offset`
    // periods: the calendar goes on from there, numbers start again at 1.
    void labelAfter(int point, int offset);
    // Clears the control's values and labels and restarts the value range.
    void start();

    // Values of the last run.
    static double actual(int i);    // output series, observation i
    static double fitted(int i);    // NaN at a start-up value, which has no fit
    static double forecast(int k);  // block 1: forecasts
    double lower(int k) const;      // block 2 of NumberofForecastData values
    double upper(int k) const;      // block 3
};
