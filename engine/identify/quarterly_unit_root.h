// Whether a single quarterly or monthly output series carries a unit root, which its
// model must then take as a difference, and whether a quarterly one moves
// about a level that shifts once.
//
// Routines: quarterlyUnitRoot, monthlyUnitRoot, quarterlyShiftedLevel.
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

}  // namespace tamberly
