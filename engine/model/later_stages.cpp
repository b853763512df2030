// The fitted-values report with FITRESID.123 and the final model file.
#include "engine/model/later_stages.h"

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/fitted_report.h"
#include "engine/identify/estimation_stage.h"
#include "engine/model/model_file.h"

namespace tamberly {


// The fitted values are those of the output column the residuals belong to.
void FITTY(int itag, int nres, int ival) {
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1) return;
    if (TRG.ITRIGGER(TRIG_SAVEMOD) == 1 && OPT.OPTINT(opt::ESTIMATION) == 0) return;
    Routine routine("FITTY" + fmt::write("(I3.3)", {itag}));
    if (subRun() || IRETC != RC_OK || scratchMode()) return;
    const double* resid = SER.XVAL.column(RESIDUAL_COLUMN);
    const double* actual = SER.XVAL.column(static_cast<std::size_t>(SER.NSERIE));
    // The hand-back reads FITTED.TXT from the first fitted observation on.
    FIN.firstFitted = SER.NOB - nres + 1;
    PRTFAT(ival, resid, actual, SER.XVAL.column(WEIGHT_COLUMN), SER.NOB, FIN.firstFitted);
    writeFittedResiduals(resid, actual, SER.NOB, nres);
    if (IRETC != RC_OK) return;
    if (OPT.OPTINT(opt::INTERMITTENT) == 0 && TRG.ITRIGGER(TRIG_NOAUX) != 1) PASS2MOD(5);
}

}  // namespace tamberly
