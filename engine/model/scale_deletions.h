// Noise factors of the output that the necessity stage removed on one scale
// of the output, offered again once the Box-Cox test has moved it to
// another: a seasonal moving average without weight in levels can carry
// much of the fit in logarithms.
//
// Routines: forgetScaleDeletions, noteScaleDeletion, reofferScaleDeletions,
// withdrawWeakOffers.
#pragma once

namespace tamberly {

// Forgets every removal noted so far (a new call of the model-building
// loop). Outside sub-runs only: a sub-run inside a pass leaves the pass's notes.
void forgetScaleDeletions();

// Notes that factor f of the output, one coefficient, is about to be removed
// under the output's current power. Outside sub-runs only.
void noteScaleDeletion(int f);

// Adds back, each as a factor of its own on its side with the coefficient it
// had, every noted factor removed under another power than the output's
// current one whose lag that side no longer holds. True when one came back.
// IRETC from the edit.
bool reofferScaleDeletions();

// After the estimation of what came back: removes each factor offered again
// whose |t| is below tcrit (the necessity test's own critical value, which
// the checks after the transform apply only to models with a constant).
// True when one went.
bool withdrawWeakOffers(double tcrit);

}  // namespace tamberly
