// The data set cut to a span of its observations, as the constancy test's
// regime fits and the trimming after a break need it.
//
// Routines: keepObservations, regimeVaries.
#pragma once

namespace tamberly {

// Observations first..last of every series move to rows 1.. of XVAL and
// into ZRAW with the new stride; NOB becomes last - first + 1. The rows
// after `last` move with them, to the rows after the new NOB.
void keepObservations(int first, int last);

// True when some two consecutive values of series k within first..last
// (XVAL rows) differ by at least 1e-6.
bool regimeVaries(int k, int first, int last);

}  // namespace tamberly
