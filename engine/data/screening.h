// NOBZ, DETCHK, INTERP: data screening and repair before modelling.
//
// NOBZ drops the leading observations at which the output series is still
// zero, DETCHK removes input series that do not vary, INTERP fills runs of
// zeros of a single series on straight lines.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/array1.h"
#include "engine/data/series_table.h"

namespace tamberly {

struct ScreeningArea {
    Array2<double, MAX_OBS, MAX_SERIES> DETWRK;  // DETCHK's copy of each series: NOB observations, then the values GETWU9 read
    int NLZCPY = 0;                              // NLZERO of the last leading-zero removal, for the reports
};

extern ScreeningArea SCN;

// Drops the leading observations of every series at which the output series
// (in ZRAW) is within 1e-10 of zero; NLZERO takes their number (0 when the
// first value is not zero or all are). Moves the start year and period on and
// shrinks NOB. Daily data (periodicity 5 or 7) are left alone.
void NOBZ(int itag);

// Tests the first n values of every input series for zero variance (at most
// 1e-30); the output series alone when it is the only series. flags(k) is 1
// for a series found constant; anydel becomes 1 when any was. Nothing is
// flagged while retained values exist. Then flagged inputs of type 0 are
// removed (with their .ARI file) and the flags of typed inputs cleared.
// Intervention series ("?~" names) and fixed effects ("FIXED_EFF_") are
// never tested. IRETC 2224 when a removal fails, else 0.
void DETCHK(int n, std::span<int, MAX_SERIES> flags, int& anydel);

// With INTERP.ZMT in force and a single series: fills each run of values
// within 1e-6 of zero in hist on the straight line between its neighbours,
// until the values after a filled run sum to at most 0.1; then an exact 0
// among observations 2 to 60 takes the value before it. Acts once per run.
// dataprop gives the series count, periodicity and observations. changed is
// 1 when a run was filled, else 0.
void INTERP(std::span<double> hist, std::span<const std::int16_t, 8> dataprop, int& changed);

}  // namespace tamberly
