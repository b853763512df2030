// The result list of intervention detection in the details report, under
// the heading of diagnostic check #3, from page 12 of the report template.
//
// Routine: PRTAID.
#pragma once

#include "engine/model/interventions.h"

namespace tamberly {

// Prints list (positions are observation numbers of the residual series;
// NLZERO is added for the time shown) on unit 14, LUOUT restored after.
// crit: the tail probability each candidate was tested at; ifix: not 0
// when the automatic fixup adds the outliers (its paragraph follows the
// rows); nser: series in the model; armax: 1 when the checked model is an
// ARMAX model, else the white-noise wording. veto out: 1, with nothing
// printed, when the list holds one entry and an input "I~" series already
// has its kind and observation. tag labels the trace. Sets IPRSW(43).
void PRTAID(int tag, double crit, const FoundList& list, int ifix, int nser, int armax, int& veto);

}  // namespace tamberly
