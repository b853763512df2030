// PREAID: the detection stage with the pruning before and after it.
#include "engine/model/preaid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/data_units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/model_statistics.h"
#include "engine/identify/distributions.h"
#include "engine/identify/model_table.h"
#include "engine/identify/output_scale.h"
#include "engine/identify/stop_request.h"
#include "engine/model/aid.h"
#include "engine/model/bjmain.h"
#include "engine/model/delse.h"
#include "engine/model/detection_fit.h"
#include "engine/model/interventions.h"
#include "engine/model/model_file.h"

namespace tamberly {

namespace {

constexpr int IPRSW_NOTES = 27;      // the report switch that lets PRTMSG print
constexpr int RC_ESTIMATION_FAILED = 20;  // the estimation's own failure: P7/P8 drop the last input
constexpr int OBJ_NO_TRENDS = 91;    // objective code under which no local trend is sought
constexpr double UNESTIMATED_SE = 0.1;  // standard error a coefficient keeps when it was not estimated

std::size_t at(int i) { return static_cast<std::size_t>(i); }
int& optint(int k) { return OPT.OPTINT(at(k)); }
bool trig(int slot) { return TRG.ITRIGGER(at(slot)) == 1; }
const std::string& nameOf(int i) { return SER.SERNAM(at(i)); }
bool begins(int i, std::string_view prefix) { return nameOf(i).rfind(prefix, 0) == 0; }
double coefOf(int i) { return MODTAB.COEF(1, at(i)); }
double seOf(int i) { return MODTAB.COEFSE(1, at(i)); }
int lastInput() { return SER.NSERIE - 1; }

void constantOn(double value) {
    if (MODTAB.ICONST == 1) return;
    MODTAB.ICONST = 1;
    MODTAB.CONST = value;
}

// A causal input from the data file while CONSTRAIN CAUSAL COEFFICIENTS IN MODEL is on.
bool constrainedCausal(int i) { return optint(opt::CONSTRAIN_CAUSAL) == 1 && SER.ISERNO(at(i)) != 0; }

// The coefficient of input i is redundant: its F = t^2 has an upper-tail
// probability within tol of 1 (no test without residual degrees of freedom).
bool redundant(int i, double tol) {
    const int df = SER.NOB - MODTAB.NPMOD;
    if (df < 1) return false;
    // An intervention's error comes in the output's units: read in its small unit.
    const double t = std::fabs(seOf(i)) <= 1.0e-6 * outputUnit() ? 0.0 : coefOf(i) / seOf(i);
    return std::fabs(FPROB(t * t, 1.0, df) - 1.0) <= tol;
}

void announce(char rule, int i, std::string_view tail) {
    if (FSV.LUOUT == 0) return;
    io::writeLine(FSV.LUOUT, std::string(" (P") + rule + ">DELETING " + text::fixed(nameOf(i), NAME_LENGTH) +
                                 std::string(tail));
}

// Removes input i; false when DELSE kept it.
bool removeInput(int i, int tag) {
    const int before = SER.NSERIE;
    DELSE(i, nullptr, 0, tag);
    return SER.NSERIE < before;
}

// The options and words the stage switches for its duration.
class StageWords {
public:
    StageWords()
        : seasonal_(optint(opt::SEASONAL_PULSES)), luout_(FSV.LUOUT), nvmax_(MLP.NVMAX),
          notes_(OPT.IPRSW(IPRSW_NOTES)) {
        OPT.IPRSW(IPRSW_NOTES) = 0;
    }
    ~StageWords() {
        optint(opt::SEASONAL_PULSES) = seasonal_;
        FSV.LUOUT = luout_;
        MLP.NVMAX = nvmax_;
        OPT.IPRSW(IPRSW_NOTES) = notes_;
    }
    StageWords(const StageWords&) = delete;
    StageWords& operator=(const StageWords&) = delete;

private:
    int seasonal_, luout_, nvmax_, notes_;
};

// What comes after a rule: the next rule, the end of the stage, the
// deletion of the last input after a failed estimation (P7/P8), or the
// parameter test after detection again (P4).
enum class Next { ON, RETURN, FAILED_FIT, RECHECK };

class Pruning {
public:
    Pruning(int mode, int& kind) : mode_(mode), kind_(kind) {}
    void run();

private:
    Next fit(int& tag);
    bool snapshot();
    Next ruleP1();
    void limitKinds();
    Next detect();
    Next afterDetection();
    Next ruleP2(bool& deleted);
    Next ruleP3(bool& deleted);
    Next ruleP4();
    Next ruleP5(bool& deleted);
    Next ruleP6();
    void finish(bool failedFit);

    int mode_;
    int& kind_;
    int ndof_ = 0;
    int k1_ = 0;
    int seriesBefore_ = 0;
    bool detected_ = false;
    bool lastOverParameterised_ = false;  // the last P1 or P5 test found its series over-parameterised
    int tagP1_ = 100, tagAfter_ = 160, tagP4_ = 190, tagP5_ = 220, tagP9_ = 250;
};

Next Pruning::fit(int& tag) {
    MLP.IDETDN = 1;
    detectionFit(tag++);
    if (IRETC == RC_ESTIMATION_FAILED) {
        IRETC = RC_OK;
        return Next::FAILED_FIT;
    }
    return IRETC == RC_OK ? Next::ON : Next::RETURN;
}

// The current model into STARTMOD.999.
bool Pruning::snapshot() {
    const int nser = SER.NSERIE;
    return writeModelFile("STARTMOD.999", nameOf(nser), nser == 1 ? 1 : 2, nser);
}

// P1: inputs whose first coefficient was not estimated go before the detection.
Next Pruning::ruleP1() {
    while (SER.NSERIE >= 2) {
        if (MLP.RSQ > 0.99999) return Next::RETURN;
        int found = 0;
        for (int i = lastInput(); i >= 1 && found == 0; --i) {
            if (constrainedCausal(i) || (trig(TRIG_CONSTRAN) && listedInConstran(text::trimRight(nameOf(i))))) continue;
            const double c = coefOf(i), se = seOf(i);
            if (std::fabs(se - UNESTIMATED_SE) <= 0.0001 || se > 1.0e9 || std::fabs(c) > 1.0e9) found = i;
        }
        lastOverParameterised_ = found != 0;
        if (found == 0) return Next::ON;
        announce('1', found, "   OVER-PARAMETERIZED MODEL (A)");
        if (begins(found, "I~T")) constantOn(0.1);
        const int before = detectionParameterCount(101);
        DELSE(found, nullptr, 0, 151);
        if (detectionParameterCount(102) == before) return Next::ON;
        const Next next = fit(tagP1_);
        if (next != Next::ON) return next;
    }
    return Next::ON;
}

// The kinds of intervention that the model's form rules out.
void Pruning::limitKinds() {
    const auto out = at(SER.NSERIE);
    // Local trends stay in for a first-differenced output: the search keeps
    // the differencing in its candidates, so a level shift there is one of
    // the output, and only the trend pass can see a trend of it.
    for (std::size_t m = 1; m <= at(MODTAB.NDIF(out)) && m <= MAXDIF; ++m)
        if (MODTAB.LDIF(m, out) == SER.NPER) optint(opt::SEASONAL_PULSES) = 0;
    if (optint(opt::INTERMITTENT) == 1) optint(opt::SEASONAL_PULSES) = optint(opt::LOCAL_TRENDS) = 0;
    if (OPT.OBJ1 == OBJ_NO_TRENDS) optint(opt::LOCAL_TRENDS) = 0;
}

// The detection stage and the estimation of what it added.
Next Pruning::detect() {
    if (stopRequested()) return Next::RETURN;
    k1_ = detectionParameterCount(103);
    int& maxOutliers = optint(opt::MAX_OUTLIERS);
    if (!trig(TRIG_STEPUPDE) && TRG.ICTLFL != 1) maxOutliers = std::min(maxOutliers, SER.NOB - k1_);
    if (k1_ + maxOutliers >= 160) maxOutliers = 140 - k1_;
    optint(opt::NECESSITY) = 1;
    seriesBefore_ = SER.NSERIE;
    detected_ = true;
    int verdict = 0;
    AID(kind_, verdict, 100 * MLP.passes + mode_);
    if (IRETC != RC_OK) return Next::RETURN;
    MLP.NEST = 1;
    return fit(tagAfter_);
}

// P2 to P6 after the detection's first estimation.
Next Pruning::afterDetection() {
    bool deleted = false;
    for (;;) {
        Next next = ruleP2(deleted);
        if (next != Next::ON) return next;
        next = ruleP3(deleted);
        if (next != Next::ON || !deleted) return next;
        bool deletedP5 = false;
        next = ruleP5(deletedP5);
        if (next != Next::ON) return next;
        if (!deletedP5) return ruleP6();
    }
}

// P2: an added intervention whose coefficient explains nothing.
Next Pruning::ruleP2(bool& deleted) {
    for (;;) {
        int chosen = 0;
        for (int i = lastInput(); i >= 1 && chosen == 0; --i)
            if (begins(i, "I~") && !begins(i, "I~T") && !constrainedCausal(i) && redundant(i, 1.0e-4)) chosen = i;
        if (chosen == 0) return Next::ON;
        announce('2', chosen, "POTENTIAL INPUT SERIES IS REDUNDANT");
        if (!removeInput(chosen, 852)) return Next::ON;
        deleted = true;
        const Next next = fit(tagAfter_);
        if (next != Next::ON) return next;
    }
}

// P3: a one-coefficient input that is redundant or was not estimated.
Next Pruning::ruleP3(bool& deleted) {
    for (;;) {
        Next next = fit(tagAfter_);
        if (next != Next::ON) return next;
        if (MLP.RSQ > 0.9999999999) return Next::RETURN;
        int chosen = 0;
        for (int i = lastInput(); i >= 1 && chosen == 0; --i)
            if (MODTAB.NCOF(1, at(i)) == 1 && redundant(i, 1.0e-6)) chosen = i;
        for (int i = lastInput(); i >= 1 && chosen == 0; --i) {
            const double c = coefOf(i), se = seOf(i), scale = coefficientScale(i);
            if (MODTAB.NCOF(1, at(i)) == 1 && !begins(i, "I~P") &&
                (std::fabs(c) <= 1.0e-5 * scale || std::fabs(se - UNESTIMATED_SE) <= 1.0e-5 ||
                 std::fabs(se) > 1.0e10 * scale))
                chosen = i;
        }
        if (chosen == 0 || begins(chosen, "I~T")) return Next::ON;
        if (constrainedCausal(chosen)) return ruleP4();
        announce('3', chosen, " AS THIS INPUT SERIES IS REDUNDANT");
        if (!removeInput(chosen, 152)) return Next::ON;
        deleted = true;
        next = fit(tagAfter_);
        if (next != Next::ON) return next;
        if (!snapshot()) return Next::RETURN;
    }
}

// P4: P3's choice is protected while the model is over-parameterised: the
// last input goes instead, named as the one deleted, unless it is
// protected too.
Next Pruning::ruleP4() {
    const int last = lastInput();
    if (!lastOverParameterised_ || last < 1 || constrainedCausal(last)) return Next::ON;
    announce('4', last, "   OVER-PARAMETERIZED MODEL (B)");
    if (!removeInput(last, 154)) return Next::ON;
    const Next next = fit(tagP4_);
    return next == Next::ON ? Next::RECHECK : next;
}

// P5: the last input, when not significant, after P2 or P3 deleted something.
Next Pruning::ruleP5(bool& deleted) {
    const int last = lastInput();
    if (last < 1) return Next::ON;
    const double c = coefOf(last), se = seOf(last);
    const double t = std::fabs(c) < 1.0e-6 ? 0.0 : c / se;
    lastOverParameterised_ = std::fabs(se - UNESTIMATED_SE) <= 1.0e-11 || se > 1.0e9 || std::fabs(c) > 1.0e9;
    if (!lastOverParameterised_ && std::fabs(t) >= MLP.TCRIT) return Next::ON;
    announce('5', last, " AS IT IS NOT-SIGNIFICANT ");
    if (!removeInput(last, 155)) return Next::ON;
    deleted = true;
    const Next next = fit(tagP5_);
    if (next != Next::ON) return next;
    return snapshot() ? Next::ON : Next::RETURN;
}

// P6, monthly data: a fixed monthly effect that a pulse at the same month
// (this year or the next) duplicates.
Next Pruning::ruleP6() {
    if (SER.NPER != 12) return Next::ON;
    for (int i = lastInput(); i >= 1; --i) {
        if (!begins(i, "I~P")) continue;
        const int o = interventionObservation(nameOf(i));
        for (int j = 1; j <= lastInput(); ++j) {
            if (j == i || !begins(j, "FIXED_EFF_N1")) continue;
            int month = -1;
            if (fmt::read("(I2)", nameOf(j).substr(12, 2), {&month}) != fmt::ReadStatus::Ok) continue;
            if (month != o && month != o - 12) continue;
            announce('6', j, "   OVER-PARAMETERIZED MODEL (C)");
            if (!removeInput(j, 156)) continue;
            const Next next = fit(tagAfter_);
            if (next != Next::ON) return next;
            if (j < i) --i;
            --j;
        }
    }
    return Next::ON;
}

// P7/P8 after a failed estimation, or the degrees-of-freedom test, then P9.
void Pruning::finish(bool failedFit) {
    if (stopRequested()) return;
    if (failedFit) {
        const int last = lastInput();
        if (last >= 1) {
            announce('7', last, "   NOT-SIGNIFICANT");
            announce('8', last, "   OVER-PARAMETERIZED MODEL (D)");
            if (begins(last, "I~T")) constantOn(0.1);
            DELSE(last, nullptr, 0, 158);
        }
        IRETC = RC_OK;
    } else if (SER.NOB > 30 && ndof_ < 6) {
        return;
    }
    if (!detected_ || SER.NSERIE == seriesBefore_) return;
    if (stopRequested()) return;
    const int last = lastInput();
    if (last < 1 || begins(last, "I~T")) return;
    const double scale = coefficientScale(last);
    if (std::fabs(seOf(last)) <= 1.0e-6 * scale) return;
    const double t = coefOf(last) / seOf(last);
    if (std::fabs(t) > MLP.TCRIT && seOf(last) <= 1.0e10 * scale) return;
    announce('9', last, "   NOT-SIGNIFICANT");
    if (!removeInput(last, 159) || stopRequested()) return;
    MLP.IDETDN = 1;
    detectionFit(tagP9_++);
}

void Pruning::run() {
    if (SER.NPER == 1) optint(opt::SEASONAL_PULSES) = 0;
    if (SER.NOB <= 8) optint(opt::MAX_OUTLIERS) = std::min(optint(opt::MAX_OUTLIERS), 1);
    const int k0 = detectionParameterCount(100);
    MLP.NVMAX = std::min(MLP.NVMAX, std::max(145 - k0, 0));
    ndof_ = MST.NDOF == 0 ? SER.NOB - k0 : MST.NDOF;
    if (SER.NOB > 30 && ndof_ >= 1 && ndof_ <= 5) return;
    if (trig(TRIG_2SEASON)) optint(opt::LOCAL_TRENDS) = 0;
    for (int i = 1; i <= lastInput(); ++i)
        if (begins(i, "I~T") || begins(i, "TIME")) optint(opt::LOCAL_TRENDS) = 0;
    if (stopRequested()) return;
    if (MLP.NVMAX <= 0 || optint(opt::SUFF_DETERMINISTIC) != 1) return;

    Next next = ruleP1();
    if (next == Next::RETURN) return;
    if (next == Next::ON) {
        limitKinds();
        if (kind_ == 2) ndof_ = SER.NOB;
        if (ndof_ <= 1) return;  // nothing to detect, nothing for P9 to prune
        for (next = detect(); next == Next::ON; next = Next::ON) {
            if (detectionParameterCount(104) == k1_) return;  // the detection added nothing
            if (!snapshot()) return;
            next = fit(tagAfter_);
            if (next == Next::ON) next = afterDetection();
            if (next != Next::RECHECK) break;
        }
        if (next == Next::RETURN) return;
    }
    finish(next == Next::FAILED_FIT);
}

}  // namespace

// PREAID: detection with the pruning rules P1 to P9 around it.
//   in:  mode (trace and call number), kind (1 full, 2 reduced detection);
//        the model, the data set, the options, MLP.NVMAX, MLP.RSQ
//   out: the pruned model and data set, STARTMOD.999, kind as the stage
//        left it; IRETC 0, 21 (stop request) or an estimation's code
void PREAID(int mode, int& kind) {
    Routine r(taggedName("PREAID", mode));
    StageWords words;
    Pruning(mode, kind).run();
}

}  // namespace tamberly
