// Re-examination of pulse interventions from the residuals of a model with
// a white-noise noise part: pulses at the largest standardized residuals
// are added one at a time and re-estimated, pulses that cannot be estimated
// are removed, and the necessity check removes what is not significant.
//
// Routine: BJMAIN5. Its candidate tables (PCT) are filled by the caller.
#pragma once

#include "engine/core/array1.h"
#include "engine/data/series_table.h"

namespace tamberly {

// The periods the caller proposes, indexed by period t = 1..NOB.
struct PulseCandidateTable {
    Vec1<double> z = Vec1<double>(MAX_OBS, 0.0);  // standardized absolute residual of period t; BJMAIN5 sorts it ascending
    Vec1<int> period = Vec1<int>(MAX_OBS, 0);     // set by that sort: the period of each sorted entry; 0 once used
    Vec1<int> candidate = Vec1<int>(MAX_OBS, 0);  // 1 when period t is a pulse candidate (by period, not sorted)
    int written = 0;  // entries past it are all 0: what fills or sorts entries 1..n raises it to n
};

extern PulseCandidateTable PCT;

// Every entry of PCT back to 0 (those written since the last clear).
void clearPulseCandidates();

// Periods 1..NOB flagged as candidates in PCT.
int countPulseCandidates();

// mode 1 the pulse augmentation, any other value the final pulse test
// (announced with "(A)" and "(B)"). changed out: 1 when the last
// coefficient examined could not be estimated and was removed.
void BJMAIN5(int mode, int& changed);

}  // namespace tamberly
