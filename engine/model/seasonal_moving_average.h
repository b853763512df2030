// The seasonal factor of a seasonally differenced output.
//
// Routines: seasonalArAsMovingAverage.
#pragma once

namespace tamberly {

// An output differenced once at its period (and at most once at lag 1)
// whose noise holds a single-coefficient AR factor at the period with a
// negative coefficient: that factor becomes a seasonal MA factor, started
// at the coefficient's size. A negative seasonal AR after the seasonal difference
// stands in for the MA factor of the seasonal pattern's slow change; as an
// AR factor it copies the last two years alone into every forecast year,
// where the MA factor weighs all the years the data hold. True when the
// model changed; the caller estimates it.
bool seasonalArAsMovingAverage(int itag);

// The seasonal MA factor added to such an output whose noise has no term at
// a multiple of the period. True when the model changed; the caller
// estimates it.
bool seasonalMovingAverageAdded(int itag);

}  // namespace tamberly
