// Non-linear least squares of the current equation.
//
// Routine: ESTNLS, Marquardt's compromise between the Gauss-Newton step and
// the steepest-descent step, with derivatives by forward differences (a
// step of 1 per cent of each parameter) and convergence on the relative
// change of the error sum of squares or of a parameter. On the last call of
// an estimation it also gives the covariance matrix, the standard errors and
// the correlations of the estimates and stores estimates and standard errors
// into MODTAB. All arrays belong to the caller (the stages take them from
// RWS, stagePartitions) but one: the scaled normal matrix is kept in a
// buffer of the thread's own between the trials of a derivative pass.
#pragma once

namespace tamberly {

// RWS offsets of the estimation stage's partitions.
namespace rws {
constexpr int PARAMETERS = 1;       // b: parameters (150)
constexpr int STD_ERRORS = 151;     // trial parameters, then standard errors (150)
constexpr int SCALED = 301;         // scaled normal matrix, then covariance (150 x 150)
constexpr int NORMAL = 22801;       // normal matrix, then correlations (150 x 150)
constexpr int SCALES = 45301;       // scale of each parameter (150)
constexpr int GRADIENT = 45451;     // gradient (150)
constexpr int STEP = 45601;         // step in scaled units (150)
constexpr int BEST = 45751;         // parameters of the best power-search trial (150)
constexpr int DERIVATIVES = 45901;  // residuals at perturbed parameters, NOB per parameter (10000 x 150)
}  // namespace rws

// The stage's work arrays, each a pointer to element 1 in RWS.
struct StagePartitions {
    double* b;        // parameters
    double* se;       // trial parameters / standard errors
    double* Ascaled;  // elimination scratch / covariance, leading dimension np
    double* A;        // normal matrix / correlations, leading dimension np
    double* s;        // scales
    double* g;        // gradient
    double* h;        // step
    double* best;     // best trial's parameters (power search)
    double* D;        // derivative columns, leading dimension n
};

// The partitions at the rws offsets.
StagePartitions stagePartitions();

// Estimates the np parameters b(1..np) of the current equation (the
// parameter vector order of MODTAB) from the residuals of observations
// first..n (n = NOB).
// In: final (1: covariance with derivatives taken again at the estimates;
// 0: no covariance; other: covariance from the last derivatives), crit1 and
// crit2 (relative change of the error sum of squares and of a parameter
// with influence on the residuals that ends the iteration; 0 switches a
// test off), series (the series whose
// differencing is checked: the output), weighted (1: residuals times
// w(1..n)). In/out: maxit (set to the iteration limit in force: 5, 100 with
// 2SEASON.ZMT, or CONVERGE.ZMT's), resid(1..n) (unweighted residuals at b
// on entry and at the estimates on return), sse (their weighted sum of
// squares over first..n; 1.0E126 after a failed residual pass), b. Out: var
// = sse / (n - first + 1); estimable = 0 when a parameter has no influence
// on the residuals (left as it was otherwise). With final not 0: se(1..np)
// the standard errors, Ascaled the covariance and A the correlation matrix
// (np x np), and the residual pass in mode 3 stores b and se into MODTAB.
// Scratch: s, g, h (np), D (n x np). The four print switches have no
// bearing on the estimates and print nothing.
// CONVERGE.ZMT holds, free-form over one or several records, the iteration
// limit (an integer) and crit1 and crit2 (fractions, used as given); a file
// that does not read so leaves the limit and criteria as they were.
// IRETC: 2221 with four or more differencing factors on the output; 66
// beyond MAXTNP parameters (note lines 76-77); codes of EFFIT, SSVAR (28)
// and RMMATI pass through. Nothing is done while KSKIPE is set or np < 1.
// CONVERGE.ZMT: the iteration limit and crit1 and crit2 (the layout above);
// all three are left as they were when the file does not read so.
void readConvergeFile(int& maxit, double& crit1, double& crit2);

void ESTNLS(int final, double crit1, double crit2, int& maxit, int n, int series, int np, int first, double* resid,
            double& sse, double& var, double* b, double* se, double* Ascaled, double* A, double* s, double* g,
            double* h, double* D, const double* w, int weighted, int& estimable, int print1, int print2, int print3,
            int print4);

}  // namespace tamberly
