// The weak terms of the final model.
#include "engine/model/weak_terms.h"

#include <algorithm>
#include <string>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/model/acan.h"
#include "engine/model/aid.h"
#include "engine/model/delse.h"
#include "engine/model/detection_fit.h"
#include "engine/model/interventions.h"
#include "engine/model/stage_access.h"

namespace tamberly {

namespace {

using namespace stage;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

double stepCritical() { return std::max(MLP.TCRIT, interventionCritical()); }

double firstT(int i) { return tRatio(MODTAB.COEF(1, at(i)), MODTAB.COEFSE(1, at(i))); }

// The input series holding a level shift at the last observation, else 0.
int lastObservationStep() {
    for (int i = 1; i < SER.NSERIE; ++i) {
        const std::string& name = SER.SERNAM(at(i));
        if (interventionKindLetter(name) == 'L' && interventionObservation(name) == SER.NOB) return i;
    }
    return 0;
}

// Whether input series i is a time trend from the first observation with no
// local trend or level shift beside it, on the final model of an output
// without differencing: the break it came with has gone, and what is left is
// a line through a stationary series whose onset is the series' start, not a
// break. Under a difference a trend from the start is the drift, judged by
// its own rules; like the final adjustments, a tournament trial keeps it.
bool loneFirstTrend(int i) {
    const std::string& name = SER.SERNAM(at(i));
    if (interventionKindLetter(name) != 'T' || interventionObservation(name) != 1) return false;
    if (scratchMode() || MODTAB.NDIF(at(SER.NSERIE)) != 0) return false;
    for (int j = 1; j < SER.NSERIE; ++j) {
        const char kind = interventionKindLetter(SER.SERNAM(at(j)));
        if (j != i && (kind == 'T' || kind == 'L')) return false;
    }
    return true;
}

// The detected pulse, level shift, seasonal pulse or lone first trend of
// smallest |t| short of the necessity test's critical value, else 0.
int weakestIntervention() {
    int weakest = 0;
    double least = MLP.TCRIT;
    for (int i = 1; i < SER.NSERIE; ++i) {
        const char kind = interventionKindLetter(SER.SERNAM(at(i)));
        if (kind != 'P' && kind != 'L' && kind != 'S' && !loneFirstTrend(i)) continue;
        if (firstT(i) < least) {
            least = firstT(i);
            weakest = i;
        }
    }
    return weakest;
}

void reportDeleted(int i, const std::string& why) {
    if (subRun() || scratchMode()) return;
    report(fmt::write("(A,A,A,F9.3,A)", {" NECESSITY TEST DELETES THE INPUT SERIES ", text::trimRight(SER.SERNAM(at(i))),
                                         " (T-RATIO", firstT(i), ")"}) + why);
}

}  // namespace

bool lastObservationStepNeeded(int i) { return firstT(i) >= stepCritical(); }

bool weakTermsRemoved(int tag) {
    Routine routine("WEAKTERM");
    if (MLP.necessityAtStart != 1) return true;
    const int step = lastObservationStep();
    if (step != 0 && !lastObservationStepNeeded(step)) {
        reportDeleted(step, fmt::write("(A,F9.3)", {": A STEP AT THE LAST OBSERVATION NEEDS", stepCritical()}));
        DELSE(step, nullptr, 0, tag);
        if (!refitAfterEdit(tag)) return false;
    }
    for (int k = 0; k < MAX_SERIES; ++k) {
        const int weak = weakestIntervention();
        if (weak == 0) return true;
        reportDeleted(weak, "");
        DELSE(weak, nullptr, 0, tag);
        if (!refitAfterEdit(tag)) return false;
    }
    return true;
}

}  // namespace tamberly
