// SWISS: the per-series file set of SWISS.ZMT, named after the output
// series: <stem>.A (the series as handed in), .001 (EQUATION.TXT), .000
// (INTRVENT.HTM), .003-.005 (the intervention lists), .M (the adjusted
// series over the periods handed in), .002 (noise and differencing factor
// counts), .007 (start of a volatile period), .008 (R-squared), .DA (the
// first year and period handed in).
#pragma once

#include <cstdint>

namespace tamberly {

// norig: observations handed in; year0/period0: the first year and period
// handed in. Without detected interventions in ADJUSTED.TXT the adjusted
// series is the raw one (zeros for the leading values dropped); with
// interventions and no ADJUSTED.TXT those values also go to adjout (room
// for adjRoom values; none when they do not fit) and their count to
// counts[6].
void SWISS(int norig, int year0, int period0, std::int16_t* counts, double* adjout, long adjRoom);

}  // namespace tamberly
