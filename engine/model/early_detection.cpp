// The detection calls of the model-building loop, the causal pre-pass and
// the pulse augmentation.
#include "engine/model/early_detection.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/stop_request.h"
#include "engine/model/bjdcn.h"
#include "engine/model/bjmain.h"
#include "engine/model/bjmain5.h"
#include "engine/model/deletion_rules.h"
#include "engine/model/detection_fit.h"
#include "engine/model/gambit.h"
#include "engine/model/model_edits.h"
#include "engine/model/preaid.h"
#include "engine/model/pulse_candidates.h"
#include "engine/model/stage_access.h"

namespace tamberly {

namespace {

constexpr int TYPE_EVENT = 3;
constexpr int kMaxLead = 3;

using namespace stage;

std::size_t at(int i) { return static_cast<std::size_t>(i); }
int parameters() { return stage::parameters(960); }

// Changes between consecutive output values from observation first on.
int outputChanges(int first) {
    // Changes of 0.00001 or less count as none, so 5, 5, 7, 7 gives 1 and a constant output 0.
    int n = 0;
    for (int t = std::max(first, 1) + 1; t <= SER.NOB; ++t)
        if (std::fabs(SER.XVAL(at(t), at(output())) - SER.XVAL(at(t - 1), at(output()))) > 0.00001) ++n;
    return n;
}

int thirtyPercent() { return static_cast<int>(0.3 * SER.NOB); }

// The mode's budget into NVMAX; false when nothing is to be detected.
bool budget(int mode) {
    // nv is NVMAX itself, so every limit set here stays in force after the call, even when the
    // result is false.
    int& nv = MLP.NVMAX;
    switch (mode) {
        case 3: {
            optint(opt::MAX_OUTLIERS) = std::min(optint(opt::MAX_OUTLIERS), SER.NOB - 3);
            const int changes = outputChanges(1);
            // An output that seldom changes cannot carry many interventions: with nv 5, three
            // changes lower it to 3, while four leave it at 5.
            if (changes < nv - 1) nv = changes;
            MAXNV(nv, 2);
            nv = std::min(thirtyPercent(), nv);
            break;
        }
        case 4: {
            MAXNV(nv, 3);
            // The last term keeps the interventions and the existing inputs together within
            // MAXTNP.
            nv = std::min({outputChanges(1) - 2, nv, MAXTNP - SER.NINP});
            break;
        }
        case 5: {
            const int room = SER.NOB - MODTAB.NPMOD - EST.NFIRST;
            // With little room left the limit is tighter: room 5 allows two, and a room below -2
            // makes nv negative, so nothing is detected.
            if (room < 6) nv = std::min(static_cast<int>(0.4 * room), nv);
            nv = std::min(static_cast<int>(0.5 * SER.NOB), nv);
            break;
        }
        case 7: {
            nv = std::min(thirtyPercent(), nv);
            const auto o = at(output());
            // An output with noise factors gets half the budget; integer division turns 1 into 0,
            // which ends the detection.
            if (MODTAB.NFAC(1, o) + MODTAB.NFAC(2, o) > 0) nv /= 2;
            break;
        }
        default: break;
    }
    return nv >= 1;
}

// One call of the detection stage.
void detect(int mode, int& ichk) {
    // The necessity option is put back at the end, whatever the detection stage does to it.
    const int necessitySaved = optint(opt::NECESSITY);
    MLP.NVDET = MLP.NVMAX;
    // Mode 1 keeps one back: with 100 observations and NVMAX 10, NVMAX becomes 9 and NVDET 10. In
    // the other modes the two are equal.
    if (mode == 1) MLP.NVMAX = std::min(thirtyPercent(), MLP.NVMAX) - 1;
    if (mode == 1) MLP.NVDET = MLP.NVMAX + 1;
    ichk = 2;
    int kind = 1;
    PREAID(mode, kind);
    // This is set even when the detection failed; causalPrePass reads it to avoid a second
    // detection and pulseAugmentation as one of its conditions.
    MLP.IDETDN = 1;
    FSV.LUOUT = 14;
    optint(opt::NECESSITY) = necessitySaved;
}

// The residuals' sigma from the first usable residual; 0 when they have none.
double residualSigma() {
    const int first = std::max(SER.NOB - MLP.NRES + 1, 1);
    const int n = SER.NOB - first + 1;
    if (n < 1) return 0.0;
    double mean = 0, ss = 0;
    for (int t = first; t <= SER.NOB; ++t) mean += SER.XVAL(at(t), RESIDUAL_COLUMN);
    mean /= n;
    for (int t = first; t <= SER.NOB; ++t) ss += std::pow(SER.XVAL(at(t), RESIDUAL_COLUMN) - mean, 2);
    // A variance of 1.0e-6 or less gives 0, which both event extensions take as a reason to stop
    // before they divide by sigma.
    return ss / n > 1.0e-6 ? std::sqrt(ss / n) : 0.0;
}

// Where input i's first factor sits in its coefficient columns, and its size.
int firstFactorStart(int i) {
    // An input's coefficients lie factor after factor, those counted in NFAC(1) first. If these
    // hold two coefficients the result is 2, and the wanted factor begins at row 3.
    int start = 0;
    for (int f = 1; f <= MODTAB.NFAC(1, at(i)); ++f) start += MODTAB.NCOF(at(f), at(i));
    return start;
}
int firstFactor(int i) { return MODTAB.NFAC(1, at(i)) + 1; }

// The limits LEAD&LAG.ZMT gives input i (columns 30-31 the lead, 33-34 the lag).
void leadLagLimits(int i, int& lead, int& lag) {
    // Without the file or a matching record the caller's values stand: 99 leaves the lead free
    // here, and lag 0 means no limit.
    if (!trig(TRIG_PMML) || !fileExists("LEAD&LAG.ZMT")) return;
    const int unit = openPoolFile("LEAD&LAG.ZMT");
    if (unit == 0) return;
    const std::string name = text::trimRight(SER.SERNAM(at(i)));
    std::string record;
    while (io::readLine(unit, record)) {
        // Padding to 34 columns keeps the substr calls below within a short record.
        const std::string r = text::fixed(record, 34);
        if (text::trimRight(r.substr(0, NAME_LENGTH)) != name) continue;
        int a = 0, b = 0;
        if (fmt::read("(I2)", r.substr(29, 2), {&a}) == fmt::ReadStatus::Ok) lead = a;
        if (fmt::read("(I2)", r.substr(32, 2), {&b}) == fmt::ReadStatus::Ok) lag = b;
        break;
    }
    FILECL(unit, 0, 0);
}

// False has two meanings: with final set the estimation asked to stop and IRETC is clear,
// otherwise IRETC holds the failure. The callers in this file return on both.
bool fit(int tag, bool& final) {
    loopFit(tag, tag);
    if (IRETC == RC_STOP_ESTIMATING) {
        IRETC = RC_OK;
        final = true;
        return false;
    }
    return IRETC == RC_OK;
}

}  // namespace

void earlyDetection(int mode, int& ichk) {
    if (!budget(mode)) {
        ichk = 0;
        return;
    }
    // Before identification the residuals are the output about its mean:
    // a stable seasonal pattern would be taken for seasonal pulses, and the
    // identification that follows would find no season left to model. The
    // seasonal pulses are searched on the residuals of the identified model.
    const int seasonal = optint(opt::SEASONAL_PULSES);
    // The option is switched off for this one search and put back straight after it.
    if (mode == 3) optint(opt::SEASONAL_PULSES) = 0;
    detect(mode, ichk);
    if (mode == 3) optint(opt::SEASONAL_PULSES) = seasonal;
    if (mode == 4) optint(opt::SUFF_DETERMINISTIC) = 1;
}

// Looks for an event followed one period later by a residual above two sigma and gives that input
// one more lag. An input grows by at most one lag per call, and the caller must fit again when the
// result is true.
bool eventLagExtension() {
    const double sigma = residualSigma();
    if (sigma == 0.0 || MLP.MAXLGV < 1) return false;
    bool grew = false;
    const int k = 1;
    for (int i = 1; i < SER.NSERIE; ++i) {
        if (SER.ITYP(at(i)) != TYPE_EVENT || MODTAB.NFAC(2, at(i)) < 1) continue;
        int lead = 99, lag = 0;
        leadLagLimits(i, lead, lag);
        const int start = firstFactorStart(i);
        const int n = MODTAB.NCOF(at(firstFactor(i)), at(i));
        const int last = n > 0 ? MODTAB.LAGS(at(start + n), at(i)) : 0;
        // Lags count from the shifted values, so the shift is taken off first: last lag 3 with a
        // shift of 1 is a true lag of 2, and a limit of 2 then stops the input.
        if (lag != 0 && last - FIN.ISHIFT(at(i)) >= lag) continue;
        for (int t = EST.NFIRST + 1; t <= SER.NOB - k; ++t) {
            if (std::fabs(SER.XVAL(at(t), at(i)) - 1.0) > 1.0e-6) continue;
            if (std::fabs(SER.XVAL(at(t + k), RESIDUAL_COLUMN)) / sigma <= 2.0) continue;
            int ifac = firstFactor(i), refused = 0;
            const int lagNew = last + 1;
            const double value = 0.25;
            MSADDM(2, 2, ifac, 1, &lagNew, &value, MODTAB.NFAC.column(at(i)), MODTAB.NCOF.column(at(i)),
                   MODTAB.LAGS.column(at(i)), MODTAB.COEF.column(at(i)), MAXTNP, refused, 3);
            grew = grew || refused == 0;
            break;
        }
    }
    return grew;
}

bool eventLeadExtension() {
    const double sigma = residualSigma();
    if (sigma == 0.0 || MLP.MAXLGV < 1 || scratchMode() || subRun()) return false;
    bool changed = false;
    const int k = 1;
    for (int i = 1; i < SER.NSERIE; ++i) {
        if (SER.ITYP(at(i)) != TYPE_EVENT || MODTAB.NFAC(2, at(i)) < 1) continue;
        int lead = 99, lag = 0;
        leadLagLimits(i, lead, lag);
        if (FIN.ISHIFT(at(i)) >= lead || fileExists("DATARET.123")) continue;
        for (int t = EST.NFIRST + 1; t <= SER.NOB - k; ++t) {
            if (t - k < 1 || std::fabs(SER.XVAL(at(t), at(i)) - 1.0) > 1.0e-6) continue;
            // A lead needs stronger evidence than a lag, three sigma instead of two, and no input
            // is moved more than kMaxLead periods.
            if (std::fabs(SER.XVAL(at(t - k), RESIDUAL_COLUMN)) / sigma <= 3.0 || FIN.ISHIFT(at(i)) >= kMaxLead)
                continue;
            // Every lag of the first factor one further, a new lag 0 in front.
            const int start = firstFactorStart(i);
            const auto f = at(firstFactor(i));
            const int n = MODTAB.NCOF(f, at(i));
            int total = 0;
            for (int g = 1; g <= MODTAB.NFAC(1, at(i)) + MODTAB.NFAC(2, at(i)); ++g) total += MODTAB.NCOF(at(g), at(i));
            // The loop below writes one row past the present total, so a full column must be left
            // alone.
            if (total >= MAXCOEF) break;
            // Working from the last row down keeps a value from being overwritten before it is
            // moved. Lags 0, 1 become 1, 2, and the new 0 in front gives 0, 1, 2; coefficients of
            // later factors change rows but keep their lags.
            for (int j = total; j > start; --j) {
                MODTAB.LAGS(at(j + 1), at(i)) = MODTAB.LAGS(at(j), at(i)) + (j <= start + n ? 1 : 0);
                MODTAB.COEF(at(j + 1), at(i)) = MODTAB.COEF(at(j), at(i));
            }
            MODTAB.LAGS(at(start + 1), at(i)) = 0;
            MODTAB.COEF(at(start + 1), at(i)) = 0.3;
            MODTAB.NCOF(f, at(i)) = n + 1;
            // The values move one period earlier, the future rows with them.
            const int rows = std::min(SER.NOB + optint(opt::FORECAST_COUNT), XVAL_ROWS - 1);
            for (int s = 1; s <= rows; ++s) SER.XVAL(at(s), at(i)) = SER.XVAL(at(s + 1), at(i));
            ++FIN.ISHIFT(at(i));
            changed = true;
            break;
        }
    }
    if (!changed) return false;
    // The raw values must take over the shift, since the data set is rewritten and read back just
    // below.
    for (int s = 1; s <= SER.NSERIE; ++s)
        for (int t = 1; t <= SER.NOB; ++t) SER.ZRAW(at((s - 1) * SER.NOB + t)) = SER.XVAL(at(t), at(s));
    MAKEFDAT(2200);
    // The model has already changed, so the result is true on failure as well, and the caller
    // tests IRETC before it fits.
    if (IRETC != RC_OK) return true;
    if (WDS.ISNU > 0) RDATA4(81);
    else RDATA2(81);
    if (IRETC != RC_OK) return true;
    // The data set is stored anew so that a later restore brings back the shifted input, which
    // matches the lags and ISHIFT.
    STORDAT2(1, 51);
    return true;
}

void causalPrePass(bool& final) {
    final = false;
    MLP.ICHK = 2;
    if (SER.NSERIE == 2 && text::fixed(SER.SERNAM(1), 8) == "INTERVAL" && optint(opt::INTERMITTENT) == 1)
        optint(opt::SEASONAL_PULSES) = 0;
    // An input without any factor would take no part in the fit, so it gets one coefficient at lag
    // 0, starting from 0.1.
    for (int i = 1; i < SER.NSERIE; ++i) {
        if (MODTAB.NFAC(1, at(i)) + MODTAB.NFAC(2, at(i)) != 0) continue;
        MODTAB.NFAC(2, at(i)) = 1;
        MODTAB.NCOF(1, at(i)) = 1;
        MODTAB.LAGS(1, at(i)) = 0;
        MODTAB.COEF(1, at(i)) = 0.1;
    }
    if (!fit(1, final)) return;
    if (optint(opt::CONSTRAIN_CAUSAL) == 0) {
        // Deletion and fit alternate, because each removal changes the estimates on which the next
        // one is judged.
        for (;;) {
            int deleted = 0;
            deletionRule(1, deleted);
            if (deleted == 0 || IRETC != RC_OK) break;
            if (!fit(2, final)) return;
        }
    }
    MAXNV(MLP.NVMAX, 1);
    if (MLP.NVMAX >= 1) {
        if (stopRequested()) return;
        if (eventLagExtension() && !fit(3, final)) return;
        if (eventLeadExtension()) {
            if (IRETC != RC_OK || !fit(4, final)) return;
        }
        // This detection runs only when none has been done before.
        if (optint(opt::SUFF_DETERMINISTIC) == 1 && MLP.IDETDN == 0) {
            detect(1, MLP.ICHK);
            if (IRETC != RC_OK) return;
        }
        if (MODTAB.ICONST == 0) {
            MODTAB.COEF(1, 1) = 0.1;
            MODTAB.CONST = 0.1;
        }
        if (!fit(6, final)) return;
        if (stopRequested()) return;
        int deleted = 0;
        deletionRule(2, deleted);
        if (IRETC != RC_OK) return;
    }
    if (SER.NSERIN >= 2 && MLP.necessityAtStart == 1) optint(opt::NECESSITY) = 1;
    // ICHK has to be settled before the next line clears the option it depends on.
    if (optint(opt::SUFF_DETERMINISTIC) == 0) MLP.ICHK = 0;
    optint(opt::SUFF_DETERMINISTIC) = 0;
}

void pulseAugmentation(int& changed) {
    changed = 0;
    if (MLP.pulseTried == 1) return;
    const auto o = at(output());
    MLP.NVMAX = std::min(thirtyPercent(), MLP.NVMAX);
    int generated = 0;
    // Series whose name has '~' as its second character count against the budget, so the search
    // does not start once they have used it up.
    for (int i = 1; i < SER.NSERIE; ++i)
        if (SER.SERNAM(at(i)).size() > 1 && SER.SERNAM(at(i))[1] == '~') ++generated;
    const bool engineFile = trig(TRIG_ENGINE_ZMT);
    if (trig(TRIG_NOPULSE) || trig(TRIG_NOMOD) || (engineFile && optint(opt::PULSES) == 0) ||
        MODTAB.NDIF(o) > 0 || MODTAB.NFAC(1, o) + MODTAB.NFAC(2, o) > 0 || subRun() || scratchMode() ||
        generated >= MLP.NVMAX || (OPT.OBJ1 != 0 && !trig(TRIG_ALLOWMOD)))
        return;
    if (!((MLP.IDSSAV == 1 && MLP.IDETDN == 1) || (MLP.IDSSAV == 0 && engineFile))) return;
    // The mark is set only after every condition above has passed, so a call turned away earlier
    // can still be followed by a real attempt.
    MLP.pulseTried = 1;
    const int np = parameters();
    const int candidates = fillPulseCandidates(true, 1.0e-6);
    if (candidates >= 1 && !fileExists("FAST.SPA")) {
        const int necessitySaved = optint(opt::NECESSITY);
        int examined = 0;
        BJMAIN5(1, examined);
        optint(opt::NECESSITY) = necessitySaved;
        if (IRETC != RC_OK || stopRequested()) return;
        if (examined == 1) loopFit(32, 32);
        if (IRETC != RC_OK) return;
    }
    // Success is judged by the parameter count alone: if it differs from the count before the
    // search, the model changed. Failures return earlier with changed still 0, so IRETC has to be
    // tested as well.
    if (parameters() != np) {
        changed = 1;
        return;
    }
    report("AUGMENT THE MODEL WITH ADDITIONAL PULSE INTERVENTIONS.");
}

}  // namespace tamberly
