// The time axis of a batch image: each point's year/period label, and the
// calendar date of each point of a daily, working-day or weekly set, so
// that the graph puts its labels on calendar steps.
#pragma once

#include "batch/run/make_graphs.h"

class GraphControl;

namespace modMakeGraphs {

// Labels points 1 to `points` of `graph`, the first of which is observation
// `firstObservation` of `run`'s output series. Daily and working-day sets
// are dated only when the series' name carried the first day; weekly sets
// without it count weeks from 1 January.
void labelPoints(GraphControl& graph, const LastRun& run, int firstObservation, int points);

}  // namespace modMakeGraphs
