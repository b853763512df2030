// BJMAIN5: the pulse re-examination.
#include "engine/model/bjmain5.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/control/detwrite.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/units.h"
#include "engine/data/data_units.h"
#include "engine/forecast/model_statistics.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/local_trend.h"
#include "engine/identify/model_table.h"
#include "engine/identify/output_scale.h"
#include "engine/identify/stop_request.h"
#include "engine/model/aid.h"
#include "engine/model/bjmain.h"
#include "engine/model/bjdcn.h"
#include "engine/model/current_model_print.h"
#include "engine/model/delse.h"
#include "engine/model/detection_fit.h"
#include "engine/model/interventions.h"
#include "engine/model/model_building_state.h"
#include "engine/model/msdelm.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

PulseCandidateTable PCT;

void clearPulseCandidates() {
    // in place: fresh tables would be new memory, paged in again each time
    const auto n = static_cast<std::ptrdiff_t>(std::min(PCT.written, MAX_OBS));
    std::fill(PCT.z.data(), PCT.z.data() + n, 0.0);
    std::fill(PCT.period.data(), PCT.period.data() + n, 0);
    std::fill(PCT.candidate.data(), PCT.candidate.data() + n, 0);
    PCT.written = 0;
}

int countPulseCandidates() {
    int n = 0;
    for (int t = 1; t <= std::min(SER.NOB, MAX_OBS); ++t) n += PCT.candidate(static_cast<std::size_t>(t)) == 1 ? 1 : 0;
    return n;
}

namespace {

constexpr int FINAL_FIT_TAG = 77;
constexpr double NECESSITY_CRIT = 1.0;
constexpr double RELOCATION_Z = 1.8;  // a seasonal pulse moves only for a residual this large
constexpr char NOISE_FILE[] = "TEST.ZZZ";

std::size_t at(int i) { return static_cast<std::size_t>(i); }
int& optint(int k) { return OPT.OPTINT(at(k)); }
const std::string& nameOf(int i) { return SER.SERNAM(at(i)); }
bool begins(int i, std::string_view prefix) { return nameOf(i).rfind(prefix, 0) == 0; }
int lastInput() { return SER.NSERIE - 1; }
double residualAt(int t) { return SER.XVAL(at(t), at(RESIDUAL_COLUMN)); }

int interventionInputs() {
    int n = 0;
    for (int i = 1; i <= lastInput(); ++i) n += begins(i, "I~") ? 1 : 0;
    return n;
}

// The estimation options that the fits here may rewrite, put back on every way out.
class IterationOptions {
public:
    IterationOptions()
        : iterations_(optint(opt::ITERATIONS)), ssq_(OPT.OPTREAL(opt::SSQ_CHANGE)),
          param_(OPT.OPTREAL(opt::PARAM_CHANGE)) {}
    ~IterationOptions() {
        optint(opt::ITERATIONS) = iterations_;
        OPT.OPTREAL(opt::SSQ_CHANGE) = ssq_;
        OPT.OPTREAL(opt::PARAM_CHANGE) = param_;
    }
    IterationOptions(const IterationOptions&) = delete;
    IterationOptions& operator=(const IterationOptions&) = delete;

private:
    int iterations_;
    double ssq_, param_;
};

// The largest lag of the coefficient that ends each input's first right-side factor.
int largestInputLag() {
    int g = 0;
    for (int i = 1; i <= lastInput(); ++i) {
        const auto c = at(i);
        int d = MODTAB.NCOF(1, c);
        if (MODTAB.NFAC(1, c) != 0) d += MODTAB.NCOF(2, c);
        if (d > 0 && d <= MAXCOEF) g = std::max(g, MODTAB.LAGS(at(d), c));
    }
    return g;
}

// Input i, a seasonal pulse, becomes a pulse at period t.
void makePulse(int i, int t) {
    SER.SERNAM(at(i)) = interventionName(INT_PULSE, t, nameOf(SER.NSERIE));
    double* raw = SER.ZRAW.data() + at((i - 1) * SER.NOB);
    std::fill(raw, raw + SER.NOB, 0.0);
    raw[t - 1] = 1.0;
    double* x = SER.XVAL.column(at(i));
    std::fill(x, x + XVAL_ROWS, 0.0);
    x[t - 1] = 1.0;
}

// Number (columns 14-16) of a "FIXED_EFF_N1_" input; -1 for other names.
int fixedEffectNumber(int i) {
    if (!begins(i, "FIXED_EFF_N1_")) return -1;
    int number = -1;
    return fmt::read("(I3)", nameOf(i).substr(13, 3), {&number}) == fmt::ReadStatus::Ok ? number : -1;
}

// The output's first m coefficients saved to (save) or read back from TEST.ZZZ, one a record.
void noiseCoefficients(bool save, int m) {
    int unit = 0;
    FIOGTU(unit);
    SESAME(unit, NOISE_FILE);
    if (IRETC != RC_OK) {
        FILECL(unit, 0, 45);
        return;
    }
    double* coef = MODTAB.COEF.column(at(SER.NSERIE));
    for (int k = 0; k < m; ++k) {
        if (save) {
            io::writeList(unit, {coef[k]});
        } else if (io::readList(unit, {&coef[k]}) != fmt::ReadStatus::Ok) {
            logLine(" BJMAIN5: TEST.ZZZ ENDED EARLY");
            break;
        }
    }
    FILECL(unit, 0, 45);
}

// Where the pulse scan hands over.
enum class Then { NECESSITY, CHANGED_CHECK, READ_BACK, LEAVE };

class PulseReexamination {
public:
    PulseReexamination(int mode, int& changed) : mode_(mode), changed_(changed) {}
    void run();

private:
    void relocateSeasonalPulses();
    Then scan();
    bool removeNonEstimable();
    bool pruneWeakPulses();
    bool fit();
    void necessity(int tag);

    int mode_;
    int& changed_;
    IterationOptions options_;
    int visits_ = 0;
    int found_ = 0;   // E: pulses estimated (or interventions counted) in this call
    int tag_ = 450;
    int verdict_ = 0;
};

bool PulseReexamination::fit() {
    detectionFit(tag_++);
    return IRETC == RC_OK;
}

// Pulses short of the candidates' critical value, the weakest first, each
// removal re-estimated: a pulse is kept on the evidence that proposed it.
// false when an estimation failed.
bool PulseReexamination::pruneWeakPulses() {
    const double critical = interventionCritical();
    for (;;) {
        int weakest = 0;
        double least = critical;
        for (int i = 1; i <= lastInput(); ++i) {
            if (!begins(i, "I~P")) continue;
            double t = 0.0;
            for (int j = 1; j <= coefficientsOf(i); ++j) {
                const double se = MODTAB.COEFSE(at(j), at(i));
                if (se > 0.0) t = std::max(t, std::fabs(MODTAB.COEF(at(j), at(i))) / se);
            }
            if (t < least) {
                least = t;
                weakest = i;
            }
        }
        if (weakest == 0) return true;
        if (FSV.LUOUT != 0) io::writeLine(FSV.LUOUT, " DELETING " + nameOf(weakest));
        DELSE(weakest, nullptr, 0, 44);
        if (IRETC != RC_OK || !fit()) return false;
    }
}

void PulseReexamination::necessity(int tag) {
    verdict_ = 0;
    BJDCN(NECESSITY_CRIT, verdict_, 0, tag);
}

// Short seasonal series: a seasonal pulse one season before a large residual moves onto it.
void PulseReexamination::relocateSeasonalPulses() {
    const int nob = SER.NOB;
    for (int k = nob; k > nob - visits_; --k) {
        const int t = PCT.period(at(k));
        if (SER.NSERIE <= 1 || PCT.z(at(k)) <= RELOCATION_Z || t < 1) continue;
        int c = 0;
        bool pulsed = false;
        for (int i = 1; i <= lastInput() && !pulsed; ++i) {
            if (begins(i, "I~")) ++c;
            pulsed = begins(i, "I~P") && interventionObservation(nameOf(i)) == t;
        }
        if (pulsed) continue;
        MBS.IPULSB = optint(opt::MAX_OUTLIERS) - c;
        found_ = 0;
        if (SER.NPER <= 1 || nob / SER.NPER > 3) continue;
        for (int i = 1; i <= lastInput(); ++i) {
            if (begins(i, "I~")) ++found_;
            if (begins(i, "I~S") && interventionObservation(nameOf(i)) == t - SER.NPER &&
                MODTAB.COEF(1, at(i)) <= residualAt(t)) {
                makePulse(i, t);
                PCT.period(at(k)) = 0;
                PCT.z(at(k)) = 0.0;
                break;
            }
        }
    }
}

// Pulse inputs whose coefficients cannot be estimated; true when a whole pulse went.
bool PulseReexamination::removeNonEstimable() {
    for (int i = lastInput(); i >= 1; --i) {
        if (!begins(i, "I~P")) continue;
        changed_ = 0;
        const auto c = at(i);
        const double scale = coefficientScale(i);
        for (int j = 1; j <= coefficientsOf(i); ++j) {
            const double coef = MODTAB.COEF(at(j), c), se = MODTAB.COEFSE(at(j), c);
            if (std::fabs(coef) > 1.0e-6 * scale && std::fabs(se) > 1.0e-6 * scale)
                changed_ = se > 1.0e9 * scale || std::fabs(coef) > 1.0e31 * scale;
            if (changed_ != 1) continue;
            const int numerator = MODTAB.NFAC(1, c) + 1;
            if (numerator <= MAXFAC && MODTAB.NCOF(at(numerator), c) == 1) {
                if (FSV.LUOUT != 0) io::writeLine(FSV.LUOUT, " DELETING " + nameOf(i));
                DELSE(i, nullptr, 0, 44);
                changed_ = 0;
                return true;
            }
            // A pulse with more coefficients loses this one.
            stepdownSeries(STEPDOWN_PARTIAL, i, factorHolding(i, j), j, 41);
        }
    }
    return false;
}

// Pulses at the largest residuals, one at a time, each estimated while the bound allows.
Then PulseReexamination::scan() {
    const int nob = SER.NOB;
    const int maxOutliers = optint(opt::MAX_OUTLIERS);
    const int limit = maxOutliers - SER.NSERIE + SER.NSERIN + 2;
    const int allowance = MLP.NVMAX - interventionInputs();
    const int lambdas = optint(opt::LAMBDA_COUNT);
    optint(opt::LAMBDA_COUNT) = 1;
    int added = 0;
    for (int k = nob; k > nob - visits_; --k) {
        int t = PCT.period(at(k));
        if (SER.NSERIE - SER.NSERIN >= maxOutliers || found_ >= limit || t < 1 || PCT.candidate(at(t)) != 1)
            continue;
        const int np = detectionParameterCount(451);
        if (nob - np < 6 || MAX_SERIES - SER.NSERIE < 2) return Then::CHANGED_CHECK;
        if (added >= allowance || SER.NSERIE >= MAX_SERIES) continue;
        if (SER.NPER == 12 && nob <= 24) {
            for (int i = 1; i <= lastInput(); ++i) {
                const int number = fixedEffectNumber(i);
                if (number < 1 || number + 12 != t) continue;
                DELSE(i, nullptr, 0, 41);
                t -= 12;
                break;
            }
        }
        ++added;
        BDDDET(1, t, residualAt(t), t == nob && lastPulseIsStep() ? INT_LEVEL : INT_PULSE);
        if (added > MBS.IPULSB) continue;
        if (MAX_SERIES - np <= 20 && nob > 100) return Then::NECESSITY;
        ++found_;
        PCT.period(at(k)) = 0;
        tag_ = 450 + added;
        if (!fit()) return Then::LEAVE;
        printCurrentModel(0, 464);
        if (MLP.RSQ > 0.999999) return Then::READ_BACK;
        if (stopRequested()) {
            BJMEXIT(69);
            return Then::LEAVE;
        }
        if (removeNonEstimable()) return Then::READ_BACK;
    }
    optint(opt::LAMBDA_COUNT) = lambdas;
    return Then::NECESSITY;
}

void PulseReexamination::run() {
    if (begins(1, "INTERVAL") || optint(opt::PULSES) == 0 || MLP.RSQ > static_cast<double>(0.9999f)) return;
    if (MAX_SERIES - MODTAB.NPMOD <= 10 || MST.NDOF <= 10) optint(opt::PULSES) = 0;
    if (MLP.NVMAX - interventionInputs() <= 0) return;
    if (FSV.LUOUT != 0) {
        io::writeLine(FSV.LUOUT, std::string(" WE WILL RE-EXAMINE THE NEED TO AUGMENT THE MODEL WITH PULSE INTERVENTIONS") +
                                     (mode_ == 1 ? "(A)." : "(B)."));
        io::writef(FSV.LUOUT, "(/)", {});
    }
    const int g = largestInputLag();
    R(PCT.z.data(), PCT.period.data(), SER.NOB);
    PCT.written = std::max(PCT.written, SER.NOB);
    visits_ = std::clamp(MLP.NRES - g, 0, SER.NOB);
    relocateSeasonalPulses();

    const auto out = at(SER.NSERIE);
    const int m = std::min(MODTAB.NFAC(1, out) + MODTAB.NFAC(2, out), MAXCOEF);
    if (m > 0) noiseCoefficients(true, m);
    if (IRETC != RC_OK) return;

    Then then = scan();
    for (;;) {
        if (then == Then::LEAVE || IRETC != RC_OK) return;
        if (then == Then::NECESSITY) {
            detectionParameterCount(452);
            if (!fit() || !pruneWeakPulses()) return;
            necessity(41);
            if (verdict_ == 0) return;
            if (!fit()) return;
            detectionParameterCount(453);
            then = Then::READ_BACK;
        }
        if (then == Then::READ_BACK && m > 0) {
            // The noise part starts again from where it stood before the pulses.
            noiseCoefficients(false, m);
            if (IRETC != RC_OK || !fit()) return;
        }
        if (changed_ != 1) {
            tag_ = FINAL_FIT_TAG;
            fit();
            return;
        }
        const int before = detectionParameterCount(454);
        necessity(42);
        if (!fit()) return;
        printCurrentModel(0, 465);
        if (detectionParameterCount(455) != before) {
            then = Then::NECESSITY;
            continue;
        }
        tag_ = FINAL_FIT_TAG;
        fit();
        return;
    }
}

}  // namespace

// BJMAIN5: pulses at the largest standardized residuals of PCT.
//   in:  mode (1 "(A)", else "(B)"); PCT, the residual column, the model,
//        MLP.NVMAX, MLP.NRES, MLP.RSQ, MBS.IPULSB
//   out: changed, the model and data set with their pulses, TEST.ZZZ, PCT
//        sorted; IRETC 21 (stop request) or an estimation's code
void BJMAIN5(int mode, int& changed) {
    Routine r(taggedName("BJMAIN5", mode));
    changed = 0;
    PulseReexamination(mode, changed).run();
}

}  // namespace tamberly
