// NASH: the tournament's model comparison by sums of squares and F-tests.
#include "engine/model/nash.h"

#include <cmath>
#include <string_view>

#include "engine/control/trace.h"
#include "engine/identify/distributions.h"
#include "engine/identify/output_scale.h"

namespace tamberly {

// Decides whether a candidate model replaces the best one so far, from their sums of squares, mean
// squares and parameter counts. NASH first settles near ties, zero sums and first trials, then
// branches on whether the fit got worse and on the sign of the parameter difference, with two
// helpers for the cases without added parameters. The best figures belong to the caller and change
// only on a win. NSH carries the residual count and the last parameter difference from one
// comparison to the next, so the order of calls matters.
NashArea NSH;

void resetNash() { NSH = NashArea{}; }

namespace {

constexpr int TEXT_COLUMN = 39;  // column of the significance texts of a worse fit with fewer parameters

// The verdict text from column col of a cleared line, or appended at col.
void say(std::string_view text, int col = 1) {
    if (col == 1) TRC.LINE.assign(600, ' ');
    TRC.LINE.replace(static_cast<std::size_t>(col - 1), text.size(), text);
}

bool hasDetectedPulse(const Array1<std::string, MAX_SERIES>& names, int nseries) {
    if (nseries <= 1) return false;
    for (int i = 1; i <= nseries; ++i)
        if (names(i).rfind("I~P", 0) == 0) return true;
    return false;
}

// Worse fit with fewer parameters (m = parameters saved).
bool fewerParametersWin(double sosnew, double msenew, double sosbest, int nparnew, int nparbest, double msebest,
                        int m, double alpha, double squares) {
    // Extra squares per parameter saved, the numerator of the F ratio: 120 against 100 with 2
    // parameters saved gives 10.
    double q = (sosnew - sosbest) / m;
    // FPROB's trace entry reuses the line buffer: each probability is taken
    // before the branch's text is written.
    if (msenew < msebest) {
        int df2 = NSH.NRES - nparnew;
        bool testable = df2 >= 1 && msenew > 0;  // degrees of freedom left for the test
        // An untestable candidate gets p = 0, which cannot exceed alpha, so it loses. A large p
        // means that the lost fit is within chance, which is what lets the smaller model win.
        double p = testable ? FPROB(q / msenew, m, df2) : 0;
        say(" REDUCTION IN RMSE WITH LESS PARAMETERS");
        if (testable && p > alpha) {
            say(" A STATISICALLY SIGNIFICANT REDUCTION", TEXT_COLUMN);
            say(" A WINNER ");
            return true;
        }
        say(" NOT A STATISICALLY SIGNIFICANT REDUCTION", TEXT_COLUMN);
        return false;
    }
    int df2 = NSH.NRES - nparbest;
    // The bound scales with the output's unit, so a best mean square that is practically zero
    // never becomes the divisor.
    bool testable = std::abs(msebest) > 1e-11 * squares && df2 >= 1;
    double p = testable ? FPROB(q / msebest, m, df2) : 0;
    say(" OLD GUY HAS SMALLER RMSE ");
    if (!testable) return false;
    // A candidate that itself fits almost perfectly is not rejected for a significant F: 9999
    // lifts p above alpha, and only the trial limit below can still refuse it.
    if (p <= alpha && msenew <= 1e-6 * squares) {
        p = 9999;
        say(" OLD GUY HAS PERFECT FIT");
    }
    if (alpha >= p) {
        say(" SIGNIFICANT INCREASE THUS A LOSER");
        return false;
    }
    if (NSH.NTRIAL > 6) return false;
    say(" CANDIDATE HAS SLIGHTLY LARGER MSE ");
    say(" A WINNER ");
    return true;
}

// Fit not worse than the best, no more parameters (k <= 0).
bool notWorseWins(double sosnew, double sosbest, int k, const Array1<std::string, MAX_SERIES>& names, int nseries,
                  double squares) {
    double delta = sosnew - sosbest;
    // With a detected pulse among the names, equal parameters and practically equal squares are
    // enough to win.
    if (k == 0 && std::abs(delta) <= 0.001 * squares && hasDetectedPulse(names, nseries)) {
        say(" A WINNER ");
        return true;
    }
    // The gain is measured against the new sum: from 100 to 90 is 10/90 = 0.111 and wins, to 91 is
    // 9/91 = 0.099 and does not.
    if (std::abs(delta) / sosnew > static_cast<double>(0.1f)) {
        say(" CANDIDATE HAS REDUCED SOS WITHOUT MORE PARAMETERS");
        say(" A WINNER ");
        return true;
    }
    return false;
}

}  // namespace

void NASH(int ntrial, double& sosnew, int nparnew, double msenew, double& sosbest, int& nparbest, double& msebest,
          const Array1<std::string, MAX_SERIES>& names, int nseries, int& iwin) {
    Routine routine("NASH");
    // Judged before rescaling, and before iwin is cleared: with a best of 200, a candidate at 201
    // differs by 1, less than 2, and returns at once.
    if (static_cast<double>(0.01f) * sosbest > std::abs(sosnew - sosbest)) return;
    if (NSH.NRESB > 0 && NSH.NRES > 0) sosnew = sosnew * NSH.NRESB / static_cast<double>(NSH.NRES);
    if (sosbest == NO_BEST_SOS) {
        nparbest = 100;
        msebest = 1e29;
    }
    iwin = 0;
    bool wins = false;
    // Sums of squares in the output's small unit, squared.
    const double squares = outputUnit() * outputUnit();
    if (sosbest <= 1e-61) {
        say(" OLD BEST HAS ZERO SUM OF SQUARES ...BYE");
    } else if (sosnew <= 1e-11 * squares || nparnew == 0) {
        say("  ZERO SUM OF SQUARES ...NEW WINNER");
        say(" A WINNER ");
        wins = true;
    } else {
        // Reads the difference left by the previous comparison, so it must come before lastDiff is
        // overwritten below.
        double alpha = NSH.lastDiff >= 20 ? static_cast<double>(0.05f) : static_cast<double>(0.2f);
        if (ntrial == 1) {
            say(" A WINNER FIRST TRIAL ");
            wins = true;
        } else if (nparbest == 0) {
            say(" A WINNER SINCE THE OLD GUY HAD ZERO PARAMETERS");
            wins = true;
        } else {
            int k = nparnew - nparbest;
            NSH.lastDiff = k;
            if (sosnew > sosbest) {
                if (k >= 0) {
                    say(k == 0 ? " INCREASE IN SOS WITH SAME PARAMETERS = LOSER"
                               : " INCREASE IN SOS WITH MORE PARAMETERS = LOSER");
                } else {
                    // Stored as a size, so 20 or more parameters saved also tightens the next
                    // comparison's alpha to 0.05.
                    NSH.lastDiff = -k;
                    wins = fewerParametersWin(sosnew, msenew, sosbest, nparnew, nparbest, msebest, -k, alpha, squares);
                }
            } else if (k > 0) {
                if (NSH.NDOF <= 0 || NSH.NRES - nparnew < 1 || msenew <= 0) {
                    say(" CANDIDATE HAS ZERO DEGREES OF FREEDOM  PARAMETERS");
                } else {
                    // Squares gained per added parameter over the candidate's mean square: 120
                    // down to 100 with 2 more parameters and msenew 1 gives F = 10.
                    double p = FPROB(((sosbest - sosnew) / k) / msenew, k, NSH.NRES - nparnew);
                    if (p <= alpha) {
                        say(" CANDIDATE HAS REDUCED SOS WITH MORE PARAMETERS");
                        say(" A WINNER ");
                        wins = true;
                    } else {
                        say(" CANDIDATE HAS NON-SIG REDUCTION IN SOS PARAMETERS");
                    }
                }
            } else {
                wins = notWorseWins(sosnew, sosbest, k, names, nseries, squares);
            }
        }
    }
    if (!wins) return;
    NSH.NRESB = NSH.NRES;
    nparbest = nparnew;
    sosbest = sosnew;
    msebest = msenew;
    iwin = 1;
}

}  // namespace tamberly
