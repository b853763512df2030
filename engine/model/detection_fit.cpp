// Estimation of the detection and pruning stages.
#include "engine/model/detection_fit.h"

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/model_statistics.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/model_building_state.h"
#include "engine/model/variance_change.h"

namespace tamberly {

void loopFit(int tag, int stepCode) {
    if (OPT.OPTINT(opt::ESTIMATION) != 1) return;
    // Both words are set before BJESET runs, so the estimation sees the step and call site it
    // belongs to.
    MBS.ISTEP = stepCode;
    MST.IWHERE = tag;
    int nres = 0, np = 0, flag = 0;
    BJESET(VCH.IGLS, nres, np, tag, flag);
    ++MLP.NEST;
    ++MLP.callNest;
    // The results are taken over and the hook runs whatever code BJESET left, so callers must test
    // IRETC themselves.
    MODTAB.NPMOD = np;
    MLP.NRES = nres;
    MLP.RSQ = FIN.RSQEQ;
    if (MLP.afterEstimation != nullptr) MLP.afterEstimation(MLP.ICHK);
}

bool refitAfterEdit(int tag) {
    loopFit(tag, tag);
    // Only this one code is cleared; any other makes the result false and stays in IRETC.
    if (IRETC == RC_STOP_ESTIMATING) IRETC = RC_OK;
    return IRETC == RC_OK;
}

void detectionFit(int tag) { loopFit(tag, 0); }

int detectionParameterCount(int itag) {
    int np = 0;
    NPAZ(np, itag);
    MODTAB.NPMOD = np;
    return np;
}

}  // namespace tamberly
