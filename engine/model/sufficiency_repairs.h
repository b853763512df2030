// Repairs of the sufficiency stage: a noise model outside or at the edge
// of the stationarity and invertibility region, redundant ARMA structure,
// and near unit roots become differencing or are cancelled.
//
// Routines: regionRepairs, noiseRepairs. Both work on the output series'
// factors of the current equation and on the stage's area DCS.
#pragma once

namespace tamberly {

// The explosive AR(1) and the region check of the noise factors, made
// when the residual report header was written. ichk the verdict word;
// true when the call ends here.
bool regionRepairs(int& ichk);

// The invertibility repairs of the moving-average side, the ARMA
// cancellation and the near-unit-root review. ichk the verdict word; true
// when the call ends here (IRETC tells a failure).
bool noiseRepairs(int& ichk);

}  // namespace tamberly
