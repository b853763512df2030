// The final model's weak terms leave it before the forecasts. A level shift
// at the last observation goes first: in the residuals it is a pulse there,
// found as the largest of a search over every date, and it moves every
// forecast, so it stays only where its |t| reaches the search's critical
// value (interventionCritical), and never below the necessity test's. Then
// every detected pulse, level shift and seasonal pulse short of the
// necessity test's critical value goes, the weakest first, and with them a
// time trend from the first observation left without its break on an
// undifferenced final model (a line through a stationary series): the final
// adjustments re-estimate the model after the test had ended
// (JohnsonJohnson's last step fell to t -1.75 and lowered every forecast by
// 15 %). The noise terms the adjustments chose stay: each was kept by its
// own comparison of fits.
//
// Routines: lastObservationStepNeeded, weakTermsRemoved.
#pragma once

namespace tamberly {

// Whether a level shift at the last observation (input series i) has the
// evidence such a step needs.
bool lastObservationStepNeeded(int i);

// The pass, estimating under tag after each removal; false when an
// estimation failed (IRETC tells). Runs only where the rules test
// necessity.
bool weakTermsRemoved(int tag);

}  // namespace tamberly
