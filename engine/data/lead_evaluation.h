// The fit of one candidate set of input leads: the inputs shifted by their
// leads, a distributed-lag regression on them estimated, and an information
// criterion returned (lower is better).
//
// Routine: FINDL1. Unusable fits come back with a large criterion, never
// with a return code; only a stop request (21) passes through IRETC.
#pragma once

#include <vector>

namespace tamberly {

struct LeadArea {
    int MAXSHF = 0;       // the largest lead of the inputs
    double CRITLD = 0.0;  // criterion of the last evaluation
};
extern LeadArea LED;

// Criteria of the fits that cannot be used.
constexpr double CRIT_UNUSABLE = 1e30;     // a series without level, or a lone input not significant
constexpr double CRIT_BAD_LEAD = 99999.99; // the lead coefficient not estimated
constexpr double CRIT_EXPLODED = 1e100;    // a standard error beyond all bounds
constexpr double CRIT_PERFECT = -99999.0;  // residual variance 0

// mode 1 evaluates input k at lead q - 1 with the other inputs at leads
// (1..NSERIE, index 0 unused); mode 2 makes the final fit with leads as
// given. Starts from the data set saved in the second slot (STORDAT2).
// Out: LED.CRITLD, LED.MAXSHF, FIN.ISHIFT, the model table and the shortened
// NOB. unit is the report unit of the caller; LUOUT is 14 afterwards.
void FINDL1(int mode, int k, int q, const std::vector<int>& leads, int unit);

}  // namespace tamberly
