// PRTS22, PERSTEP: period stepping from the first observation.
#include "engine/data/period_step.h"

#include "engine/control/trace.h"

namespace tamberly {

namespace {

// One step looks at the current period first: at a multiple of nper (0
// included) the year turns; then the period grows by 1. So a series that
// starts at period 0 is at period 1 of the next year at its second
// observation. A periodicity below 1 counts as annual, so that no step
// divides by zero.
void stepTo(int iobs, int nper, int iyear0, int iper0, int& iyear, int& iper) {
    if (nper <= 1) {
        iper = 0;
        iyear = iobs >= 2 ? iyear0 + iobs - 1 : iyear0;
        return;
    }
    iyear = iyear0;
    iper = iper0;
    int step = 1;
    // Step by step until the period is within 1..nper, then whole cycles.
    for (; step < iobs && (iper < 1 || iper > nper); ++step) {
        if (iper % nper == 0) {
            iper = 0;
            ++iyear;
        }
        ++iper;
    }
    if (step >= iobs) return;
    const long ahead = static_cast<long>(iper) - 1 + (iobs - step);
    iyear += static_cast<int>(ahead / nper);
    iper = static_cast<int>(ahead % nper) + 1;
}

}  // namespace

void PRTS22(int iobs, int& iyear, int& iper, int nper, int iyear0, int iper0) {
    Routine r("PRTS22");
    stepTo(iobs, nper, iyear0, iper0, iyear, iper);
}

void PERSTEP(int iyear0, int iper0, int nper, int iobs, int& iyear, int& iper) {
    Routine r("PERSTEP");
    stepTo(iobs, nper, iyear0, iper0, iyear, iper);
}

}  // namespace tamberly
