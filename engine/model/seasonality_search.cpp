// FINDSEAS: one trial model per candidate periodicity, the best one kept.
#include "engine/model/seasonality_search.h"

#include <cmath>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/units.h"
#include "engine/data/makefdat.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/forecast/model_statistics.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/model/bjmain.h"
#include "engine/model/delse.h"
#include "engine/model/drop.h"
#include "engine/model/gambit.h"
#include "engine/model/options_kept.h"

namespace tamberly {

namespace {

// Finds the output's period by fitting a whole model for each candidate and keeping the one with
// the smallest residual variance. search takes a copy of the data set and the model state, and
// trial goes back to it, sets the options, runs BJMAIN and scores the residuals. The best period
// is then written into the data set, which is read in again. Trials work on global tables, so the
// order of keeping, restoring and setting matters throughout; FINDSEAS wraps it all in a guard for
// the options.
constexpr int LU_REPORT = 14;
constexpr int OPT_IDFLAG = 1;
constexpr int OPT_SCRMODE = 30;
constexpr int OPT_SUBRUN = 143;
constexpr int OPT_DETECTION_LIMIT = 27;  // IDETLIM
constexpr int TRIAL_FORECASTS = 5;
constexpr int LOOP_TAG = 5;
constexpr int TAG_DELSE = 81;
constexpr double NO_VARIANCE = 0.00001;
// Serves both as the starting best and as the score of a failed trial, so a failure can never
// count as an improvement.
constexpr double NO_CRITERION = 1e32;
// Widened from single precision, so it is about 999.99902 and does not compare equal to the double
// 999.999.
constexpr double NO_AIC = static_cast<double>(999.999f);

int& optint(int k) { return OPT.OPTINT(static_cast<std::size_t>(k)); }
int& iprsw(int k) { return OPT.IPRSW(static_cast<std::size_t>(k)); }
void report(std::string_view line) { io::writeLine(LU_REPORT, line); }

double outputVariance() {
    // The output is the last series and ZRAW holds the series one after another: with NSERIE 3 and
    // NOB 100, its values start after the first 200.
    const double* y = SER.ZRAW.data() + static_cast<std::size_t>(SER.NSERIE - 1) * static_cast<std::size_t>(SER.NOB);
    double mean = 0, ss = 0, var = 0;
    SSVAR(y, 1, SER.NOB, SER.NOB - 1, mean, ss, var);
    return var;
}

void trialOptions(int s) {
    for (int k : {opt::PULSES, opt::STEPS, opt::SEASONAL_PULSES, opt::LOCAL_TRENDS}) optint(k) = 1;
    // Leaves the output as the only series. Going from the highest number down keeps the numbers
    // of the inputs still to be deleted valid.
    for (int k = SER.NSERIE - 1; k >= 1; --k) DELSE(k, nullptr, NAME_LENGTH, TAG_DELSE);
    report(" TRIAL SEASON ");
    io::writeList(LU_REPORT, {s});
    optint(opt::VARIANCE_TEST) = 0;
    optint(opt::CONSTANCY) = 0;
    MST.AICVAL = NO_AIC;
    MLP.RSQ = -1.0;
    PAS.IQUIET = 0;
    iprsw(17) = iprsw(31) = 0;
    iprsw(27) = iprsw(35) = 1;
    iprsw(44) = iprsw(54) = 0;
    optint(opt::SUFF_DETERMINISTIC) = 1;
    report(" SET IPRHS =0 AT A2 ");
    for (int k = 1; k <= SER.NSERIE; ++k) SER.ISERNO(static_cast<std::size_t>(k)) = k;
    optint(OPT_SUBRUN) = 0;
    SER.NPER = s;
    optint(opt::SUFF_STOCHASTIC) = 1;
    MLP.IEARLYW = 0;
    optint(opt::NECESSITY) = 1;
    optint(OPT_IDFLAG) = 1;
    optint(opt::FORECASTING) = 1;
    iprsw(46) = iprsw(50) = 1;
    setForecastCount(TRIAL_FORECASTS);
    report(" SET IPRHS =0 AT A3 ");
}

// The trial's criterion: the residual sum of squares over NOB - 1.
double criterion() {
    int npar = 0;
    NPAZ(npar, 1);
    double ss = 0;
    for (int t = 1; t <= SER.NOB; ++t) {
        const double e = SER.XVAL(static_cast<std::size_t>(t), RESIDUAL_COLUMN);
        ss += e * e;
    }
    // The divisor ignores the number of parameters: residual squares of 250 with NOB 101 score 2.5
    // for a small model and a large one alike.
    return SER.NOB > 1 ? ss / (SER.NOB - 1) : NO_CRITERION;
}

// One trial; false after a stop request.
bool trial(int s, int iextra, double& best, int& bestPeriod) {
    // Goes back to the state kept before the first trial, so that the series deleted and the model
    // built for one period do not carry into the next. trialOptions must follow, since it sets
    // SER.NPER and deletes the inputs on that state.
    STORDAT2(2, 141);
    STOCON(2, 202);
    trialOptions(s);
    PAS.LUPAS2 = 47;
    ZMTOPEN(PAS.LUPAS2, "VX50PRO.123");
    MLP.NPERRN = s;
    int lu1 = PAS.LUPAS1, lu2 = PAS.LUPAS2, idum1 = 0, idum2 = 0, itag = LOOP_TAG, extra = iextra;
    IRETC = RC_OK;
    BJMAIN(lu1, lu2, idum1, idum2, itag, extra);
    const int code = IRETC;
    ZMTCLOSE(PAS.LUPAS2, 0);
    if (code == RC_STOP_REQUESTED) return false;
    // A trial that failed takes no part.
    const double c = code == RC_OK ? criterion() : NO_CRITERION;
    // Cleared so that a failed trial does not end the search. Left standing after the last trial,
    // the code could also make search skip RDATA2.
    IRETC = RC_OK;
    report("JUDGEMENT DAY ");
    io::writeList(LU_REPORT, {s, best, c});
    // The strict comparison settles ties: with 4 scoring 2.5, 7 scoring 2.5 and 12 scoring 1.9,
    // best moves to 4, stays there at 7 and moves to 12.
    const bool better = c < best;
    if (better) {
        best = c;
        bestPeriod = s;
    }
    report(better ? " AN IMPROVEMENT " : " NO IMPROVEMENT ");
    report(std::string(20, ' ') + fmt::write("(I4)", {s}) + std::string(13, ' ') + fmt::write("(G13.6)", {best}));
    IRIDA("STARTMOD.123");
    return true;
}

// The search itself; false after a stop request.
bool search(std::int16_t* iobj, int lo, int hi, int& nperout, int iextra) {
    optint(OPT_SCRMODE) = 0;
    nperout = SER.NPER;
    optint(OPT_SUBRUN) = 0;
    double best = NO_CRITERION;
    // Read before the loop, because each trial overwrites SER.NPER with its own candidate.
    int bestPeriod = SER.NPER;  // kept when nothing does better

    FSV.LUOUT = LU_REPORT;
    ZMTOPEN(LU_REPORT, "FINDSEAS.HTM");
    io::writeList(LU_REPORT, {SER.NPER, optint(OPT_DETECTION_LIMIT), SER.NOB});
    STORDAT2(1, 140);
    STOCON(1, 201);
    // The limit is in the squared units of the data: a standard deviation of 0.003 gives a
    // variance of 0.000009 and counts as none, so no trial runs.
    if (std::fabs(outputVariance()) <= NO_VARIANCE) {
        SER.NPER = 1;
        nperout = 1;
        io::close(LU_REPORT, true);
        return true;
    }
    IRIDA("STARTMOD.123");

    for (int s = lo; s <= hi; ++s) {
        if (trial(s, iextra, best, bestPeriod)) continue;
        io::close(LU_REPORT, TRG.ISNOOP != 1);
        // FINDSEAS returns nothing, so this code is how its caller learns of the stop.
        IRETC = RC_STOP_REQUESTED;
        return false;
    }

    STORDAT2(2, 142);
    STOCON(2, 203);
    PAS.IQUIET = 1;
    report(" THE DATA APPEARS TO HAVE A SEASONALITY OF " + fmt::write("(I4)", {bestPeriod}));
    // The period is set after the restoring calls above, which could otherwise overwrite it, and
    // before MAKEFDAT, so that the file is written with it. RDATA2 reads the data back only if
    // that succeeded.
    MLP.NPERRN = bestPeriod;
    nperout = bestPeriod;
    TRIM.IYEARR = 1;
    TRIM.IPERR = 1;
    SER.NPER = bestPeriod;
    MAKEFDAT(2600);
    if (IRETC == RC_OK) RDATA2(62);
    iobj[0] = 0;
    MODTAB.LDIF(1, static_cast<std::size_t>(SER.NSERIE)) = 0;
    MODTAB.NDIF(static_cast<std::size_t>(SER.NSERIE)) = 0;
    io::close(LU_REPORT);
    if (TRG.ISNOOP == 1 && TRC.LUSNP != 0) io::rewind(TRC.LUSNP);
    IRIDA("STARTMOD.123");
    return true;
}

}  // namespace

void FINDSEAS(std::int16_t* iobj, int lo, int hi, int& nperout, int iextra) {
    Routine routine("FINDSEAS");
    bool searched = false;
    {
        // The options as at entry afterwards: the test levels stay as the run
        // driver converted them. A stop request leaves the trial's.
        OptionsKept entryOptions;
        searched = search(iobj, lo, hi, nperout, iextra);
        if (!searched) entryOptions.release();
    }
    // Set outside the block, because entryOptions puts the options back when it goes out of scope
    // and would undo a change made inside.
    if (searched) optint(opt::INTERMITTENT) = 0;
}

}  // namespace tamberly
