// The pulse candidates of the pulse re-examination.
#include "engine/model/pulse_candidates.h"

#include <cmath>
#include <vector>

#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/model/bjmain.h"
#include "engine/model/aid.h"
#include "engine/model/bjmain5.h"
#include "engine/model/intervention_windows.h"
#include "engine/model/interventions.h"

namespace tamberly {

namespace {

// Turns the current fit's residual column into the PCT table of standardized residuals and
// candidate periods. The table is cleared first, so both early returns leave it cleared; then come
// a variance test, one common scale for the residuals, and a pass that sets each period against
// the critical value. Periods already held by an I~P input are recognised by series name alone.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool pulseHeld(int t) {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (SER.SERNAM(at(i)).rfind("I~P", 0) == 0 && interventionObservation(SER.SERNAM(at(i))) == t) return true;
    return false;
}

}  // namespace

int fillPulseCandidates(bool flagHeld, double floor) {
    clearPulseCandidates();
    // The residuals fill the last NRES rows: with NOB 100 and NRES 95, first is 6 and n is 95.
    const int first = std::max(SER.NOB - MLP.NRES + 1, 1);
    const int n = SER.NOB - first + 1;
    if (n < 1) return 0;
    double mean = 0;
    for (int t = first; t <= SER.NOB; ++t) mean += SER.XVAL(at(t), RESIDUAL_COLUMN);
    mean /= n;
    double ss = 0;
    for (int t = first; t <= SER.NOB; ++t) {
        const double d = SER.XVAL(at(t), RESIDUAL_COLUMN) - mean;
        ss += d * d;
    }
    const double var = ss / n;
    if (var <= floor) return 0;
    std::vector<double> e(n);
    for (int t = first; t <= SER.NOB; ++t) e[at(t - first)] = SER.XVAL(at(t), RESIDUAL_COLUMN);
    int held = 0;
    for (int t = first; t <= SER.NOB; ++t) held += pulseHeld(t) ? 1 : 0;
    const double sigma = searchScale(e.data(), n, held);
    const double threshold = interventionCritical();
    int count = 0;
    PCT.written = std::max(PCT.written, std::min(SER.NOB, MAX_OBS));
    for (int t = first; t <= std::min(SER.NOB, MAX_OBS); ++t) {
        const double e = std::fabs(SER.XVAL(at(t), RESIDUAL_COLUMN));
        const double z = e > 1.0e-6 ? e / sigma : 0.0;
        const bool held = pulseHeld(t);
        PCT.period(at(t)) = t;
        // With flagHeld a held period is judged on its own z here, before the lines below zero its
        // z and period.
        if (z > threshold && (!held || flagHeld)) {
            PCT.candidate(at(t)) = 1;
            ++count;
        }
        PCT.z(at(t)) = held ? 0.0 : z;
        if (held) PCT.period(at(t)) = 0;
    }
    return count;
}

}  // namespace tamberly
