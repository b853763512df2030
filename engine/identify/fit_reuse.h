// Estimations that repeat one already made in the run.
//
// Model building estimates the same equation on the same data from the same
// starting values again and again (a stage puts back a table it kept, then
// fits it once more). ESTNLS is a function of what it reads: its arguments,
// the current equation's columns of MODTAB, the series table's columns and
// names, the filter's options and pooling groups, the triggers and the skip
// switch (a stop request aside). Each completed estimation is kept under a
// 128-bit digest of all those bytes, with everything it wrote that is read
// after it: the caller's arrays (not the derivative columns, its scratch),
// the estimates and errors it stored in MODTAB, the working equation WEQ
// and, on a last call, the kept covariance COV. A repeat gets those back
// instead of iterating. Only the
// run log sees the difference: the skipped routines write no trace lines.
// A failed estimation is not kept; the kept ones are forgotten at the start
// of every run.
//
// Routines: reusedESTNLS, forgetFits.
#pragma once

#include <cstdint>

namespace tamberly {

// The digest of what an estimation reads.
struct FitKey {
    std::uint64_t low = 0, high = 0;
    bool operator==(const FitKey&) const = default;
};

// The same arguments as ESTNLS (estnls.h).
struct FitCall {
    int final;
    double crit1, crit2;
    int& maxit;
    int n, series, np, first;
    double* resid;
    double& sse;
    double& var;
    double *b, *se, *Ascaled, *A, *s, *g, *h, *D;
    const double* w;
    int weighted;
    int& estimable;
    int print1, print2, print3, print4;
};

// Whether the call may be kept or served from what was kept: the paths that
// iterate (not the ones that return at once or read CONVERGE.ZMT), no
// return code pending.
bool reusable(const FitCall& call);

// The digest of the call's arguments and of the tables it reads.
FitKey fitKey(const FitCall& call);

// ESTNLS, or a kept estimation with the same digest put back.
void reusedESTNLS(int final, double crit1, double crit2, int& maxit, int n, int series, int np, int first,
                  double* resid, double& sse, double& var, double* b, double* se, double* Ascaled, double* A,
                  double* s, double* g, double* h, double* D, const double* w, int weighted, int& estimable,
                  int print1, int print2, int print3, int print4);

// Drops every kept estimation (at the start of a run).
void forgetFits();

// For tests: reuse switched off (every call estimates), or checked (every
// repeat estimates too and its outcome is compared with the kept one).
struct FitReuseSwitches {
    bool off = false;
    bool checked = false;
};
extern FitReuseSwitches FITREUSE;

// What the run's reuse did: calls kept, calls served, and (checked) the
// served ones whose estimation came out other than the kept outcome.
struct FitReuseCounts {
    int kept = 0, served = 0, mismatched = 0;
};
FitReuseCounts fitReuseCounts();

}  // namespace tamberly
