// Model comparison decisions over a table of candidate/best figures.
#include <gtest/gtest.h>

#include <string>

#include "engine/control/trace.h"
#include "engine/model/nash.h"

using namespace tamberly;

namespace {

// One row holds the arguments of a NASH call, the NSH state set before it, and the expected
// outcome.
struct Case {
    const char* what;
    int ntrial;
    double sosnew;
    int nparnew;
    double msenew;
    // NO_BEST_SOS here means that no model has been accepted yet.
    double sosbest;
    int nparbest;
    double msebest;
    int nres;
    // With 0 the candidate with 50 against 100 loses, although the same figures win with 92.
    int ndof;
    // The same pair of models wins at 6 and loses at 7, so the two rows fix the boundary from both
    // sides.
    int trialCounter;  // modelling passes started for the series
    // Decides how strict the test of extra parameters is: the p 0.10 candidate wins after a
    // difference of 0 and loses after 25.
    int lastDiff;      // parameter difference remembered from the previous call
    bool pulseSeries;  // the data set holds a detected pulse "I~P..."
    int iwin;          // expected; -1: left as the caller set it
    const char* text;  // expected start of the verdict line ("": no verdict text)
};

// p-values from R: pf(F, df1, df2, lower.tail = FALSE)
const Case kCases[] = {
    {"near tie within 1%", 2, 100.5, 5, 1.0, 101, 5, 1.0, 100, 95, 2, 0, false, -1, ""},
    {"first trial against the initial best", 1, 50, 4, 0.5, NO_BEST_SOS, 999999, 1e30, 100, 96, 1, 0, false, 1,
     " A WINNER FIRST TRIAL "},
    {"same parameters, 95 against 100", 2, 95, 5, 1.0, 100, 5, 1.0, 100, 95, 2, 0, false, 0, ""},
    {"same parameters, 90 against 100", 2, 90, 5, 1.0, 100, 5, 1.0, 100, 95, 2, 0, false, 1,
     " A WINNER "},
    {"pulse tie with a detected pulse", 2, 0.0200, 5, 0.0002, 0.0203, 5, 0.0002, 100, 95, 2, 0, true, 1,
     " A WINNER "},
    {"pulse tie without a detected pulse", 2, 0.0200, 5, 0.0002, 0.0203, 5, 0.0002, 100, 95, 2, 0, false, 0, ""},
    {"3 more parameters, significant F (p 7.8e-14)", 2, 50, 8, 50.0 / 92, 100, 5, 1.0, 100, 92, 2, 0, false, 1,
     " A WINNER "},
    {"3 more parameters, no degrees of freedom", 2, 50, 8, 50.0 / 92, 100, 5, 1.0, 100, 0, 2, 0, false, 0,
     " CANDIDATE HAS ZERO DEGREES OF FREEDOM  PARAMETERS"},
    {"3 more parameters, p 0.60", 2, 98, 8, 98.0 / 92, 100, 5, 1.0, 100, 92, 2, 0, false, 0,
     " CANDIDATE HAS NON-SIG REDUCTION IN SOS PARAMETERS"},
    {"p 0.10 at alpha 0.20", 2, 93.5, 8, 93.5 / 92, 100, 5, 1.0, 100, 92, 2, 0, false, 1, " A WINNER "},
    {"p 0.10 at alpha 0.05 after a difference of 25", 2, 93.5, 8, 93.5 / 92, 100, 5, 1.0, 100, 92, 2, 25, false,
     0, " CANDIDATE HAS NON-SIG REDUCTION IN SOS PARAMETERS"},
    {"worse fit, same parameters", 2, 110, 5, 1.1, 100, 5, 1.0, 100, 95, 2, 0, false, 0,
     " INCREASE IN SOS WITH SAME PARAMETERS = LOSER"},
    {"worse fit, more parameters", 2, 110, 6, 1.1, 100, 5, 1.0, 100, 94, 2, 0, false, 0,
     " INCREASE IN SOS WITH MORE PARAMETERS = LOSER"},
    // A series in the units of 1e15: its sums of squares pass 1e29 and are still fits.
    {"worse fit, same parameters, sums of squares about 1e32", 2, 1.1e32, 5, 1.1e30, 1e32, 5, 1e30, 100, 95, 2, 0,
     false, 0, " INCREASE IN SOS WITH SAME PARAMETERS = LOSER"},
    {"3 more parameters, p 0.60, sums of squares about 1e32", 2, 0.98e32, 8, 0.98e32 / 92, 1e32, 5, 1e30, 100, 92, 2,
     0, false, 0, " CANDIDATE HAS NON-SIG REDUCTION IN SOS PARAMETERS"},
    {"worse fit, fewer parameters, smaller MSE (p 0.57)", 2, 120, 2, 120.0 / 98, 100, 20, 100.0 / 80, 100, 98, 2,
     0, false, 1, " A WINNER "},
    {"worse fit, fewer parameters, larger MSE (p 0.25), trial 6", 2, 101.5, 9, 101.5 / 91, 100, 10, 100.0 / 90,
     100, 91, 6, 0, false, 1, " A WINNER "},
    {"worse fit, fewer parameters, larger MSE (p 0.25), trial 7", 2, 101.5, 9, 101.5 / 91, 100, 10, 100.0 / 90,
     100, 91, 7, 0, false, 0, " OLD GUY HAS SMALLER RMSE "},
    {"worse fit, fewer parameters, significant increase (p 0.0018)", 2, 115, 2, 115.0 / 98, 100, 5, 100.0 / 95,
     100, 98, 2, 0, false, 0, " SIGNIFICANT INCREASE THUS A LOSER"},
    {"old guy has a perfect fit", 2, 9e-5, 9, 9e-5 / 91, 1e-5, 10, 1e-5 / 90, 100, 91, 2, 0, false, 1,
     " A WINNER "},
    {"candidate with zero sum of squares", 2, 1e-12, 5, 0, 100, 5, 1.0, 100, 95, 2, 0, false, 1, " A WINNER "},
    {"old best with zero sum of squares", 2, 5, 5, 0.05, 1e-62, 5, 0, 100, 95, 2, 0, false, 0,
     " OLD BEST HAS ZERO SUM OF SQUARES ...BYE"},
    {"old guy with zero parameters", 2, 50, 3, 0.5, 100, 0, 1.0, 100, 97, 2, 0, false, 1,
     " A WINNER SINCE THE OLD GUY HAD ZERO PARAMETERS"},
};

// Position 2 is the output, matching the 2 passed to NASH. Only the input's name changes, since a
// detected pulse is recognised by the start of its name.
Array1<std::string, MAX_SERIES> names(bool pulse) {
    Array1<std::string, MAX_SERIES> n;
    n.fill(std::string(22, ' '));
    n(1) = pulse ? "I~P00012AIRLINE       " : "PRICE                 ";
    n(2) = "AIRLINE               ";
    return n;
}

}  // namespace

// The p-values in the row names follow from the figures. For 98 against 100 with 3 more parameters
// and 92 degrees of freedom, F = (2 / 3) / (98 / 92) = 0.63, which gives p 0.60.
TEST(Nash, DecisionTable) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Must come before the assignments to NSH, which set up the row on top of a cleared state.
        resetNash();
        NSH.NRES = c.nres;
        NSH.NDOF = c.ndof;
        NSH.NTRIAL = c.trialCounter;
        NSH.lastDiff = c.lastDiff;
        // NASH takes these by reference and may overwrite them, so the row is copied and stays
        // available for the comparisons below.
        double sosnew = c.sosnew, sosbest = c.sosbest, msebest = c.msebest;
        int nparbest = c.nparbest;
        int iwin = -1;
        // The line is global. Blanking it keeps the previous row's verdict from satisfying this
        // one.
        TRC.LINE.assign(600, ' ');
        NASH(c.ntrial, sosnew, c.nparnew, c.msenew, sosbest, nparbest, msebest, names(c.pulseSeries), 2, iwin);
        EXPECT_EQ(iwin, c.iwin);
        std::string text(c.text);
        EXPECT_EQ(TRC.LINE.substr(0, text.size()), text);
        // An empty expected text matches any line, so these rows test instead that no winner was
        // announced.
        if (text.empty()) { EXPECT_EQ(TRC.LINE.find("WINNER"), std::string::npos); }
        // A win moves the candidate's figures into the best model's, along with its residual
        // count, which later comparisons scale by. The sum is compared with sosnew as it stands
        // after the call, because NASH may have rescaled it.
        if (iwin == 1) {
            EXPECT_EQ(sosbest, sosnew);
            EXPECT_EQ(nparbest, c.nparnew);
            EXPECT_EQ(msebest, c.msenew);
            EXPECT_EQ(NSH.NRESB, c.nres);
        } else {
            EXPECT_EQ(nparbest, c.sosbest == NO_BEST_SOS ? 100 : c.nparbest);
            if (c.sosbest != NO_BEST_SOS) { EXPECT_EQ(sosbest, c.sosbest); }
        }
    }
}

TEST(Nash, RescalesToTheBestModelsResidualCount) {
    resetNash();
    NSH.NRESB = 50;
    NSH.NRES = 100;
    NSH.NDOF = 95;
    // Unscaled, the candidate's 100 would lose to 80. Scaled by 50 / 100 it becomes 50 and wins,
    // and both sosnew and the new best must hold the scaled sum.
    double sosnew = 100, sosbest = 80, msebest = 1.0;
    int nparbest = 5, iwin = -1;
    // 100 residuals of the candidate against 50 of the best: 100 -> 50.
    NASH(2, sosnew, 5, 1.0, sosbest, nparbest, msebest, names(false), 2, iwin);
    EXPECT_DOUBLE_EQ(sosnew, 50);
    EXPECT_EQ(iwin, 1);
    EXPECT_DOUBLE_EQ(sosbest, 50);
}

TEST(Nash, RemembersTheDifferenceForTheNextAlpha) {
    resetNash();
    NSH.NRES = 100;
    NSH.NDOF = 70;
    double sosnew = 50, sosbest = 100, msebest = 1.0;
    int nparbest = 5, iwin = -1;
    NASH(2, sosnew, 30, 50.0 / 70, sosbest, nparbest, msebest, names(false), 2, iwin);
    // 30 - 5 = 25 parameters, the same remembered difference that turns the p 0.10 row of the
    // table into a loss.
    EXPECT_EQ(NSH.lastDiff, 25);
}
