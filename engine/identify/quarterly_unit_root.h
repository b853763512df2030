// Whether a single quarterly or monthly output series carries a unit root, which its
// model must then take as a difference, whether a quarterly one moves
// about a level that shifts once, and whether its seasons are stable on a
// wandering level.
//
// Routines: quarterlyUnitRoot, monthlyUnitRoot, quarterlyShiftedLevel,
// quarterlySeasonsOnWanderingLevel.
#pragma once

namespace tamberly {

// True for a single quarterly output series whose observations the
// unit-root tests call integrated (regularUnitRoot). A trend with quarter
// dummies forecasts such a series' stochastic trend as a straight line,
// and interventions searched about its mean take its wandering for steps.
bool quarterlyUnitRoot();

// The same for a single monthly output series. Searched about its mean, its
// wandering is taken for level shifts, and a model with them outfits the
// differenced one.
bool monthlyUnitRoot();

// True for a single quarterly output series that plainly moves about a
// level that shifts once (levelShiftsOnce). A trend fitted beside the
// shift takes up part of it and forecasts it on as a slope.
bool quarterlyShiftedLevel();

// True for quarterly data whose output series (the last of the table) the
// unit-root tests call integrated, whose seasonal pattern is strong
// (seasonalStrength above kStrongSeasonality), and whose annual changes
// y(t) - y(t-4) still hold a unit root by the Dickey-Fuller test: a stable
// pattern on a wandering level, where identification would take the
// seasonal and the regular difference together and forecast each quarter
// from last year's one value, noise and all. Quarter dummies on the
// differenced series hold the pattern from every year.
bool quarterlySeasonsOnWanderingLevel();

}  // namespace tamberly
