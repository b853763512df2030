// Stages of the model-building loop that come later: each returns at once
// (FITTY writes only the final model file).
#include "engine/model/later_stages.h"

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/model/model_file.h"

namespace tamberly {

// The autocorrelation file comes later.
void BJMAIN22() { logLine(" BJMAIN22 IS NOT AVAILABLE IN THIS BUILD"); }

// The input baseline passes come later.
void PREDOIT(int) { logLine(" PREDOIT IS NOT AVAILABLE IN THIS BUILD"); }

// The simulated-series runs come later.
void BJMAINS() {}

// The equation table comes later.
void PRTMOZ(int) {}

// The fitted-values report and FITRESID.123 come later; the final model
// file is written now, under the same conditions.
void FITTY(int itag, int, int) {
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1) return;
    if (TRG.ITRIGGER(TRIG_SAVEMOD) == 1 && OPT.OPTINT(opt::ESTIMATION) == 0) return;
    Routine routine("FITTY" + fmt::write("(I3.3)", {itag}));
    if (subRun() || IRETC != RC_OK || scratchMode()) return;
    if (OPT.OPTINT(opt::INTERMITTENT) == 0 && TRG.ITRIGGER(TRIG_NOAUX) != 1) PASS2MOD(5);
}

// The prediction breakdown comes later.
void PRTRST() {}

// The outlier-adjusted series come later.
void ADJVAL(int) {}

// The management summary comes later.
void MAKEMGTA() {}

// The executive summary comes later.
void PRESTAT(int) {}

// The reduced-model comparisons come later.
void MINUS(int) {}

}  // namespace tamberly
