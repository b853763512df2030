// Stages of the model-building loop that come later: each returns at once.
#include "engine/model/later_stages.h"

#include "engine/control/options.h"
#include "engine/model/final_stage.h"

namespace tamberly {

// The necessity stage comes later.
void BJDCN(double, int&, int) {}

// The diagnostic stage's set-up comes later.
void PREBJDCS(int) {}

// The diagnostic (sufficiency) stage comes later.
void BJDCS(int&, int) {}

// Intervention detection comes later.
void PREAID(int, int, int&, int) {}

// The pulse re-examination comes later.
void BJMAIN5(int, int) {}

// The autocorrelation file comes later.
void BJMAIN22() {}

// The sub-stage dispatcher comes later; its mode 10 is the final stage.
void BJMAIN2(int lu1, int lu2, int mode, int&) {
    int recovered = 0;
    if (mode == 10) finalStage(lu1, lu2, OPT.OPTINT(opt::SUFF_STOCHASTIC), recovered);
}

// Early detection and the event-input extensions come later.
void earlyDetection(int, int&) {}

// The deletion rules come later.
void deletionRule(int, int& deleted) { deleted = 0; }

// The constancy stage and its data trimming come later.
void constancyStage(int& newPass) { newPass = 0; }

// The variance stage and the final checks come later.
void varianceStage() {}

}  // namespace tamberly
