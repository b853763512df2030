// THEXMAT: the seasonal fixed-effect dummies of one or two nested seasonal
// cycles (NSEAS levels of periods ISEAS), named "FIXED_EFF_N" + level +
// number + period, each position of a cycle but the last with its own level.
#pragma once

#include <string>
#include <vector>

#include "engine/core/array1.h"
#include "engine/data/generated_series.h"

namespace tamberly {

struct SeasonalStructure {
    int NSEAS = 0;              // seasonal levels requested, 0 to 2
    Array1<int, 2> ISEAS;       // their periods, the longest cycle first
};

extern SeasonalStructure SEA;

// Name of dummy k of a level of period s ("FIXED_EFF_N10152").
std::string fixedEffectName(int level, int k, int s);

// The dummies of the levels in use (periods s1, and s2 or 0) over rows 1..nrows.
std::vector<GeneratedSeries> fixedEffectSeries(int s1, int s2, int nrows);

// Adds the fixed effects of the seasonal structure SEA to the table. Too
// many series or too short data add nothing (" BYE 1 ", " BYE 2 " in the
// run log). IRETC: the commit's and DELSE's codes.
void THEXMAT();

}  // namespace tamberly
