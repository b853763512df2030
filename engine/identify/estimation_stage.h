// The estimation stage of model building: estimation of the current
// equation, the search for the power transform of the output series, and
// the removal of inputs that cannot be estimated or whose effect has the
// wrong sign (LOGICAL.ZMT, LOGICAL1.ZMT).
//
// Routines: BJESET (the stage), BJEST (one estimation, with the power
// search), MSDATR and powerTransformed (the power transform). The residuals of the current
// equation go into the series table's residual column (XVAL column 151);
// weights, when asked for, come from column 152.
#pragma once

#include "engine/core/array1.h"
#include "engine/data/series_table.h"
#include "engine/identify/estnls.h"

namespace tamberly {

constexpr int PASS_TABLE = 1001;                 // entries of the pass table
constexpr int RESIDUAL_COLUMN = MAX_SERIES + 1;  // XVAL column of the current equation's residuals
constexpr int WEIGHT_COLUMN = MAX_SERIES + 2;    // XVAL column of the weights of a weighted estimation

// Step codes of model building that the stage treats apart.
namespace step {
constexpr int REMOVE_NOT_ESTIMABLE = 7;  // inputs that cannot be estimated may be removed
constexpr int SKIP_A = 16;               // the stage does nothing
constexpr int SKIP_B = 31;               // the stage does nothing
constexpr int NO_REPORT_A = 91;          // no estimation report
constexpr int NO_REPORT_B = 251;         // no estimation report
constexpr int LATE = 450;                // from here on the degrees-of-freedom note is the short one
}  // namespace step

struct EstimationStageArea {
    int NFIRST = 0;                      // first usable observation of the current equation, set by BJEST's residual passes
    int NPASSX = 100;                    // limit on the estimation passes of one stage call
    int NPASSE = 0;                      // estimation passes, engine-wide; model building sets it back to 0 or 1
    int NESTCT = 0;                      // running number of the stage's heading lines; model building resets it
    Array1<int, PASS_TABLE> signature;   // model signature of each pass, indexed by NPASSE
    Array1<double, PASS_TABLE> rsquared; // R-squared of each pass
    Array1<int, MAX_SERIES> notEstimable;       // 1 for a series that is a removal candidate in this pass
};

extern EstimationStageArea EST;

// Power transform of x(1..n) in place by lambda (nothing at all when
// |lambda - 1| < 1e-4; otherwise companion = 0 first).
// mode 1, forward: x^lambda, ln x when |lambda| < 1e-4; a value of 0 or less
// refuses the whole transform (mode = -1, values untouched).
// mode 2, inverse: e^x when |lambda| <= 1e-4 (0 for x above 100); otherwise
// x^(1/lambda), a negative x giving -|x|^r for an odd whole r = 1/lambda and
// 0 for an even one. Before that the values are checked in order: the first
// that is 0 or less while lambda <= -1e-4, or negative while r is not a
// whole number, becomes 0 and the call refuses (mode = -1), the others
// untouched.
void MSDATR(double* x, int n, double lambda, double& companion, int& mode);

// The forward transform of MSDATR without its trace line, for figures that
// read the series on the model's scale: false, values untouched, when a value
// of 0 or less refuses it.
bool powerTransformed(double* x, int n, double lambda);

// The inverse transform of MSDATR without its trace line, for figures that
// go back to the output's scale: false when a value refuses it.
bool powerUntransformed(double* x, int n, double lambda);

// One estimation of the current equation, with the power search over
// lambdas(1..nlam) when nlam > 1.
// In/out: estimate (OPTINT(3); 0 gives no estimation), maxit (OPTINT(5),
// rewritten by ESTNLS), nlam (OPTINT(6): set to 0 for good when the output
// is too large or not positive for a transform), np (out: NPMOD after the
// final pass), dofcheck (OPTINT(1)). In: final (1: a last estimation with
// the best transform, with covariance, reports and XLAM(NSERIE) set;
// 0: the search only, XLAM(NSERIE) = the best value), crit1, crit2
// (OPTREAL(35), OPTREAL(36)), the stage partitions, weighted (1: weights
// from the weight column). Out: nres, the residuals in the residual column,
// NFIRST, MODTAB's estimates and standard errors, the output column of XVAL
// transformed by the chosen power. IRETC: 3 (a trial's transformed output
// beyond a mean of 6000), 2210 (too few observations with dofcheck 0),
// 21, and the codes of EFFIT and ESTNLS on the final pass.
void BJEST(int& estimate, int final, double crit1, double crit2, int& maxit, int& nlam, const double* lambdas,
           int& nres, int& np, const StagePartitions& ws, int weighted, int& dofcheck);

// Whether the output, as read, is seasonal with a swing within its years
// that clearly grows with their level (the range-mean plot): the case for
// the log before any fit.
bool outputSwingClearlyGrows();

// Whether the output, the only series read and twice differenced at lag 1,
// needs one regular difference fewer on the power lambda: its values on
// that scale, differenced as the equation says but once less at lag 1,
// keep no unit root (differencesKeepUnitRoot). Growth at a steady rate
// takes two differences in levels and one in logs.
bool secondDifferenceGoesOnPower(double lambda);

// Within its scope the power search is one test, not a test repeated in
// every estimation: a trial beats the power the model holds at the 5 %
// point of chi-square(1) instead of the 0.1 % point.
class SinglePowerTest {
public:
    SinglePowerTest();
    ~SinglePowerTest();
    SinglePowerTest(const SinglePowerTest&) = delete;
    SinglePowerTest& operator=(const SinglePowerTest&) = delete;

private:
    bool outer_;
};

// The estimation stage: estimates the current equation (BJEST, final pass)
// again after every removal of an input. weighted as for BJEST; out: nres,
// np; stepCode the caller's step code (model building's MBS.ISTEP; 7 allows the removal of
// inputs that cannot be estimated, 16 and 31 return at once); flag is
// cleared. IRETC: 2364 for weekly data whose fit explains nothing; the
// codes of BJEST pass through, except 3, after which the power search is
// switched off (OPTINT(6) = 1, XLAM(NSERIE) = 1) and the stage returns
// with 0.
void BJESET(int weighted, int& nres, int& np, int stepCode, int& flag);

}  // namespace tamberly
