// Whether a single quarterly output series carries a unit root, which its
// model must then take as a difference.
//
// Routines: quarterlyUnitRoot.
#pragma once

namespace tamberly {

// True for a single quarterly output series whose observations the
// unit-root tests call integrated (regularUnitRoot). A trend with quarter
// dummies forecasts such a series' stochastic trend as a straight line,
// and interventions searched about its mean take its wandering for steps.
bool quarterlyUnitRoot();

}  // namespace tamberly
