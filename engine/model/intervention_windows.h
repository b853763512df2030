// Where the intervention search looks: the scan window of each kind, the
// group minimum, the outlier cap, the acceptance threshold and the corner
// test of local trends. Pure rules over counts, so that BBFOUT and its
// tests share one statement of them.
//
// Notation: n residuals, k = n - T + 1 the scan index of position T, s the
// periodicity, g the group minimum, nob the observations of the data set.
// Real factors are single-precision constants widened to double before the
// product is truncated, as the engine's limits always were (int(0.65 x 140)
// is 90).
//
// Routines: shareOf, pulseWindow, levelWindow, seasonalWindow,
// trendWindow, groupMinimum, outlierCap, acceptanceThreshold,
// familyWiseCritical, robustScale, searchScale, oneTermEquivalent,
// cornerTestRejects, CORNER.
#pragma once

#include "engine/core/array1.h"

namespace tamberly {

// Scan indices first, first + step, ... up to last.
struct ScanWindow {
    int first = 1;
    int last = 0;
    int step = 1;
    // Number of candidates: (step + last - first) / step, none below 1.
    int count() const { return step < 1 ? 0 : ((step + last - first) / step < 1 ? 0 : (step + last - first) / step); }
};

// int(f x v) with f taken in single precision.
int shareOf(float f, int v);

// Control-file group minimum E6 when the control file is in force, else -1.
ScanWindow pulseWindow(int n, int controlGroup = -1);
// Level shifts from k = g to n - g (T from n - g + 1 down to g + 1), g at
// least 1; a recorded trend pulls the start in by g more. lastGroup >= 1
// lets the newest group hold as few as lastGroup observations (k from
// lastGroup), where the group minimum asks for more: the most recent shifts
// are the ones a forecast depends on most.
ScanWindow levelWindow(int n, int g, bool trendRecorded, int controlGroup = -1, int lastGroup = 0);
// Seasonal pulses from int(0.05 n) (at least 1) to n; weekly (s 7) and
// working-week (s 5) series of at least 50 seasons leave 3 seasons at
// either end.
ScanWindow seasonalWindow(int n, int s, int controlGroup = -1);
// Local trends every 1, 2, int(0.1 n) or, for n <= 60, int(0.2 n) residuals;
// short series (n <= 100) start at int(0.4 nob), longer ones at the first
// grid point at least int(0.25 n) from the end.
ScanWindow trendWindow(int n, int nob, int controlGroup = -1);

// The group minimum in force for a kind's window (kind 2 and 4 read
// SETLEVEL.ZMT's value setLevel when it is >= 0). g0 is the control-file
// value (used when controlFile); otherwise semi-annual series of 61 and more
// observations take int(0.05 nob) and series of 301 and more int(0.1 nob)
// unless SETLEVEL.ZMT is present.
int groupMinimum(int g, int kind, int nob, int s, bool controlFile, int g0, int setLevel);

// MAXOUT capped by 65 per cent of the free parameter slots of 150.
int outlierCap(int maxout, int npmod);

// The tail probability a winner of the given kind must not exceed: ds;
// 0.1 with STEPUPDE.ZMT; the kind's line of PROB.ZMT (probFile true,
// prob(1..4)); 0.05 whenever nob >= 301 (the last rule that applies wins).
double acceptanceThreshold(double ds, int kind, int nob, bool stepUpDown, bool probFile, const double* prob);

// The critical |t| of the largest of `tests` statistics, so that a search
// over them raises a false alarm with probability alpha at most: each test
// at the two-sided normal tail alpha / tests (Bonferroni). A search that
// tested each position at alpha alone would find about alpha x n
// interventions in every clean series.
double familyWiseCritical(double alpha, int tests);

// 1.483 x the median absolute deviation from the median of e(1..n): the
// residuals' standard deviation, as far as the large residuals a search is
// after cannot inflate it nor the interventions already found deflate it.
// 0 for n < 1.
double robustScale(const double* e, int n);

// The scale a search's statistics are judged on: the larger of the robust
// scale and the standard deviation about the mean over the n - absorbed
// residuals that the interventions found have not set to zero. Neither can
// be shrunk by the interventions found; the larger keeps the chance
// underestimate of the robust scale in short series from passing clean
// residuals. 0 for n < 1.
double searchScale(const double* e, int n, int absorbed);

// The reduction of the sum of squares that one term would need to be as
// significant as `gain` made by two terms, with residual variance var
// (chi-square of 2 degrees of freedom to 1). The first local trend brings
// a time trend with it: compared with one-term candidates on its raw gain
// it would win the extra term's chance fit, a level shift turned into a
// pair of trends. gain itself for terms 1 or var <= 0.
double oneTermEquivalent(double gain, double var, int terms);

// The corner test on e(1..n): chi-square of the counts below and above the
// median before and after the middle position, 3 degrees of freedom.
// Out: chi2 and p. Rejects (true) only when p > 0.02 and n >= 601.
bool cornerTestRejects(const double* e, int n, double& chi2, double& p);

// The corner test with its line to the run log.
void CORNER(const double* e, int n);

}  // namespace tamberly
