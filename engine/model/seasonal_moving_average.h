// The seasonal factor of an output: a seasonal AR as the MA factor of a
// seasonal difference.
//
// Routines: seasonalArAsMovingAverage, seasonalMovingAverageAdded,
// seasonalArAsDifference, fadingSeasonalAr, seasonalDifferenceAdded,
// nearUnitArAsDifference, yearlyChangePersistenceAdded,
// seasonalMovingAverageFits, yearlyChangePersistenceFits.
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

// Whether the output is such an output, so that seasonalMovingAverageAdded
// may change the model (a caller keeps the model before it only then).
bool seasonalMovingAverageFits();

// An output not differenced at its period whose noise holds one seasonal
// term, a single positive AR coefficient at the period: the factor goes, a
// seasonal MA factor comes and every series is differenced at the period
// (the constant, a steady yearly change once differenced, goes with it; a
// drift beside a regular difference is no candidate). The AR factor shrinks
// the pattern by its coefficient each year, toward none within two years of
// forecasts; the MA factor of the differenced output keeps it, weighing the
// years as their stability warrants. True when the model changed; the
// caller estimates it and compares the fits.
bool seasonalArAsDifference(int itag);

// The output's noise holds a positive AR coefficient at the period below 1:
// a factor whose forecasts fade the pattern (at or beyond 1 it is no
// fading; the unit-circle repair takes it).
bool fadingSeasonalAr();

// An output not differenced at its period whose noise holds no seasonal
// term: a seasonal MA factor comes and every series is differenced at the
// period (the constant goes). True when the model changed; the caller
// estimates it.
bool seasonalDifferenceAdded(int itag);

// An output differenced once at its period alone, without a constant,
// whose noise holds an AR(1) at lag 1 that a Dickey-Fuller t of
// (phi - 1) / se does not tell from 1 (5 % point of the test without a
// constant): the factor goes and every series is differenced at lag 1.
// Such an AR stands in for the regular difference of a wandering yearly
// change and draws the forecasts' yearly change back to none within the
// horizon. True when the model changed; the caller estimates it.
bool nearUnitArAsDifference(int itag);

// An output differenced once at its period alone, without a constant,
// whose noise holds no term at lag 1, with room in its parameter budget:
// an AR factor at lag 1 joins the noise. Without it each month's forecast
// is the seasonal MA's weighing of that month over the years, and a level
// that moved over the last months moves none of them. The new factor's
// number, 0 when the model did not change; the caller estimates it.
int yearlyChangePersistenceAdded(int itag);

// Whether the output is such an output, its budget aside, so that
// yearlyChangePersistenceAdded may change the model.
bool yearlyChangePersistenceFits();

}  // namespace tamberly
