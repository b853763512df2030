// Outputs that need no model search: constant, a straight line, steps no
// larger than rounding, or a single observation. Their model is fixed here
// and becomes the starting model of the tournament.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/control/file_services.h"
#include "engine/control/model_stage_steps.h"
#include "engine/control/retcode.h"
#include "engine/data/generated_series.h"
#include "engine/data/makefdaz.h"
#include "engine/data/screening.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/model/model_edits.h"
#include "engine/model/model_file.h"

namespace tamberly::model_stage {

namespace {

constexpr double VARIATION = 1e-15;
constexpr double ROUNDING_STEP = 0.00001;
constexpr int REPEAT_TESTS = 142;  // OPTINT(142)

std::size_t at(int i) { return static_cast<std::size_t>(i); }

double variance(const double* x, int n) {
    if (n < 2) return 0;
    double mean = 0, ss = 0, var = 0;
    SSVAR(x, 1, n, n - 1, mean, ss, var);
    return var;
}

// The model of the current table becomes STARTMOD.123 (the tournament's
// starting model); mode labels the trace as PASS2MOD's caller.
void writeAsStartingModel(int mode) {
    PASS2MOD(mode);
    if (!fileExists("PASS2MOD.123")) return;
    COPY("PASS2MOD.123", "STARTMOD.123");
    IRIDA("PASS2MOD.123");
}

// The switches every fixed model shares.
void fixedModelSwitches(std::initializer_list<int> reports) {
    for (int k : {opt::IDENTIFICATION, opt::AUTOMATIC, opt::VARIANCE_TEST}) optint(k) = 0;
    for (int sw : reports) OPT.IPRSW(at(sw)) = 0;
    optint(opt::NECESSITY_DIFFERENCING) = 1;
}

void firstDifferenceOfOutput(bool withConstant, double constant) {
    const auto out = at(SER.NSERIE);
    MODTAB.NDIF(out) = 1;
    MODTAB.LDIF(1, out) = 1;
    MODTAB.NFAC(1, out) = MODTAB.NFAC(2, out) = 0;
    MODTAB.ICONST = withConstant ? 1 : 0;
    MODTAB.CONST = withConstant ? constant : 0;
}

// K1: the inputs checked for variation, unless done already in this pass.
bool inputCheck(bool& inputCheckDone) {
    if (SER.NSERIE <= 1 || optint(opt::ESTIMATION) != 1) return true;
    if (SER.SERNAM(1).starts_with("TRIGC01")) return true;
    for (int k = 1; k <= SER.NSERIE; ++k)
        if (SER.SERNAM(at(k)).starts_with("FIXED_EFF")) return true;
    return checkInputsOnce(inputCheckDone, RC_INPUT_CHECK_2);
}

// K2: a straight line.
void straightLine(const double* y) {
    optint(opt::SUFF_DETERMINISTIC) = 0;
    if (SER.NSERIE == 1) {
        firstDifferenceOfOutput(true, (y[SER.NOB - 1] - y[0]) / (SER.NOB - 1));
    } else {
        for (int k = 1; k < SER.NSERIE; ++k) setPlainRegressor(k, 0.1);
        const auto out = at(SER.NSERIE);
        MODTAB.NDIF(out) = 0;
        MODTAB.NFAC(1, out) = MODTAB.NFAC(2, out) = 0;
        MODTAB.ICONST = 1;
        MODTAB.CONST = 0.5;
    }
    writeModelFile("STARTMOD.123", SER.SERNAM(at(SER.NSERIE)), SER.NSERIE == 1 ? 1 : 2, SER.NSERIE);
    COPYL("STARTMOD.123", 12, "QUICKF.MOD", 10);
    fixedModelSwitches({17, 35, 36, 37, 44});
    optint(REPEAT_TESTS) = 0;
    optint(opt::ESTIMATION) = 1;
    optreal(41) = 0.95;
    STORDAT2(1, 105);
}

// K3: no variation at all: the constant model.
void constantOutput(const double* y) {
    if (SER.NSERIE > 1) outputAlone();
    fixedModelSwitches({35, 36, 37, 44});
    optint(REPEAT_TESTS) = 0;
    optreal(41) = 0.95;
    ACON1(y[0]);
    writeAsStartingModel(2);
    for (int k : {opt::ESTIMATION, opt::ITERATIONS}) optint(k) = 0;
    OPT.IPRSW(32) = 0;
}

// The rounding step shrinks with an output measured in small units, whose
// every change would otherwise look like rounding.
bool changesBeyondRounding(const double* y) {
    double level = 0;
    for (int t = 0; t < SER.NOB; ++t) level = std::max(level, std::fabs(y[t]));
    const double step = ROUNDING_STEP * std::min(1.0, level);
    for (int t = 1; t < SER.NOB; ++t)
        if (std::fabs(y[t] - y[t - 1]) > step) return true;
    return false;
}

// At most one observation: the mean model of the output alone.
void singleObservation(const double* y) {
    double mean = 0;
    SSMEAN(y, SER.NOB, mean);
    if (SER.NSERIE > 1) outputAlone();
    WDS.ISNU = WDS.IWNU = 0;
    optint(21) = optint(22) = 0;
    IRIDA("DATAYOU.123");
    IRIDA("DATARET.123");
    fixedModelSwitches({17, 35, 36, 37, 44});
    optint(REPEAT_TESTS) = 0;
    optreal(41) = 0.95;
    const auto out = at(SER.NSERIE);
    MODTAB.NDIF(out) = 0;
    MODTAB.NFAC(1, out) = MODTAB.NFAC(2, out) = 0;
    MODTAB.ICONST = 1;
    MODTAB.CONST = mean;
    writeAsStartingModel(1);
    optint(opt::ESTIMATION) = 0;
}

}  // namespace

bool checkInputsOnce(bool& inputCheckDone, int code) {
    if (inputCheckDone) return true;
    std::array<int, MAX_SERIES> flags{};
    int removed = 0;
    DETCHK(SER.NOB, flags, removed);
    if (IRETC != RC_OK) return false;
    inputCheckDone = true;
    if (SER.NSERIE < 1) {
        IRETC = code;
        return false;
    }
    return true;
}

void outputAlone() {
    const int out = SER.NSERIE;
    std::copy(SER.XVAL.column(at(out)), SER.XVAL.column(at(out)) + XVAL_ROWS, SER.XVAL.column(1));
    SER.SERNAM(1) = SER.SERNAM(at(out));
    SER.ITYP(1) = TYPE_PROJECTED;
    SER.ISERNO(1) = SER.ISERNO(at(out));
    moveEquationEntries(out, 1);
    SER.NSERIE = 1;
    SER.NINP = 0;
    copyValuesToRaw();
    setSlot(TRIG_STEPDOWN, false);
}

bool outputsWithoutVariation(bool& inputCheckDone) {
    if (optint(opt::INTERMITTENT) == 1 || optint(opt::AUTOMATIC) != 1) return true;
    const double* y = outputValues();
    if (SER.NOB <= 1) {
        singleObservation(y);
        return IRETC == RC_OK;
    }
    std::vector<double> steps(static_cast<std::size_t>(SER.NOB - 1));
    for (int t = 1; t < SER.NOB; ++t) steps[at(t - 1)] = y[t] - y[t - 1];
    const bool varies = variance(y, SER.NOB) > VARIATION;
    const bool stepsVary = variance(steps.data(), SER.NOB - 1) > VARIATION;
    if ((varies && stepsVary) || SER.NOB < 3) {
        if (!inputCheck(inputCheckDone)) return false;
    } else if (varies) {
        straightLine(y);
    } else {
        constantOutput(y);
    }
    if (IRETC != RC_OK) return false;
    if (SER.NSERIE == 1 && optint(opt::AUTOMATIC) == 1 && !changesBeyondRounding(y)) {
        firstDifferenceOfOutput(false, 0);
        fixedModelSwitches({35, 36, 37, 43, 44});
        for (int k : {opt::ESTIMATION, opt::SUFF_DETERMINISTIC}) optint(k) = 0;
        writeAsStartingModel(3);
    }
    return IRETC == RC_OK;
}

}  // namespace tamberly::model_stage
