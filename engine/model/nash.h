// Model comparison of the series tournament: does the model of the latest
// trial replace the best model so far?
//
// Routine: NASH. Its state persists across the trials of one series;
// resetNash clears it at the start of every tournament, so a run never
// inherits a previous run's comparison.
#pragma once

#include <limits>
#include <string>

#include "engine/core/array1.h"
#include "engine/data/series_table.h"

namespace tamberly {

struct NashArea {
    int NRES = 0;     // usable residuals of the candidate; the caller sets it before the call
    int NDOF = 0;     // residual degrees of freedom of the candidate; the caller sets it before the call
    int NTRIAL = 0;   // modelling passes started for this series (the tournament's trial counter)
    int NRESB = 0;    // residuals of the best model so far; 0 means no rescaling
    int lastDiff = 0; // candidate-minus-best parameters of the previous comparison; chooses alpha
};

extern NashArea NSH;

// The best sum of squares before the first comparison: beyond any fit's, in
// whatever units the output comes.
constexpr double NO_BEST_SOS = std::numeric_limits<double>::max();

// Back to the start of a tournament: no remembered difference, no rescaling.
void resetNash();

// Compares the candidate (sosnew, nparnew, msenew) with the best model so
// far (sosbest, nparbest, msebest). ntrial counts the comparisons of this
// series including this one; names are the series names searched for a
// detected pulse ("I~P") when there are nseries > 1 of them.
// Out: iwin 1 when the candidate wins (then the best figures become the
// candidate's, sosnew rescaled to the best model's residual count); iwin is
// left as it stood on a near tie. TRC.LINE holds the text of the branch.
void NASH(int ntrial, double& sosnew, int nparnew, double msenew, double& sosbest, int& nparbest, double& msebest,
          const Array1<std::string, MAX_SERIES>& names, int nseries, int& iwin);

}  // namespace tamberly
