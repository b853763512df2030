// The model a whole run builds for R's BJsales with its leading indicator
// BJsales.lead (bench/sets/r/BJSALES.ASC, written by make-rseries.R). Box
// and Jenkins' model of these data is
//   (1-B) Y = c + w B**3 / (1 - d B) (1-B) X + (1 - theta B) a
// with d about 0.72 and theta about 0.6. The fit's R-squared against the
// sales' levels, 0.99986 (the levels trend; the changes have sd 1.75, the
// residuals 0.25), once passed for an over-parameterised fit: the
// necessity and sufficiency stages were switched off, a numerator weight at
// t -0.09 stayed and the residuals' lag-1 autocorrelation of -0.42 was left
// without a noise model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/engine_call.h"
#include "tools/problem_set_file.h"

namespace {

using namespace tamberly;

enum Verdict : int { WRITTEN = 0, UNREADABLE = 10, NOT_GREEN };

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The final model in words: the output's noise factors (side, lag, coef)
// and the input's delay, denominator and smallest |t| of its weights.
struct FinalModel {
    int inputs = 0;
    int noiseFactors = 0;
    int noiseLag1 = 0;  // factors of the output's noise that hold lag 1
    int delay = -1;
    double denominator = 0.0;
    double smallestWeightT = 0.0;
};

FinalModel readBack() {
    FinalModel m;
    std::istringstream in(vxtest::readFile("MODEL.OUT"));
    in >> m.inputs >> m.noiseFactors >> m.noiseLag1 >> m.delay >> m.denominator >> m.smallestWeightT;
    return m;
}

void writeFinalModel() {
    const auto o = at(SER.NSERIE);
    int lag1 = 0;
    int n = 0;
    for (int f = 1; f <= MODTAB.NFAC(1, o) + MODTAB.NFAC(2, o); ++f) n += MODTAB.NCOF(at(f), o);
    for (int k = 1; k <= n; ++k) lag1 += MODTAB.LAGS(at(k), o) == 1 ? 1 : 0;
    // The input LEAD is series 1: its denominator factor first, then its numerator.
    const auto x = at(1);
    const int den = MODTAB.NFAC(1, x) == 1 ? MODTAB.NCOF(1, x) : 0;
    int weights = 0;
    for (int f = 1; f <= MODTAB.NFAC(1, x) + MODTAB.NFAC(2, x); ++f) weights += MODTAB.NCOF(at(f), x);
    double smallest = 1e30;
    for (int k = den + 1; k <= weights; ++k)
        smallest = std::fmin(smallest, std::fabs(MODTAB.COEF(at(k), x) / MODTAB.COEFSE(at(k), x)));
    std::ofstream out("MODEL.OUT");
    out << SER.NSERIE - 1 << ' ' << MODTAB.NFAC(1, o) + MODTAB.NFAC(2, o) << ' ' << lag1 << ' '
        << MODTAB.LAGS(at(den + 1), x) << ' ' << (den == 1 ? MODTAB.COEF(1, x) : 0.0) << ' ' << smallest;
}

TEST(LeadingIndicatorModel, NecessityAndSufficiencyShapeTheTransferFunction) {
    vxtest::RunFolder folder;
    const int verdict = vxtest::inChild([] {
        const vxtools::ProblemSetFile file = vxtools::readProblemSetFile(VX_R_SETS "/BJSALES.ASC");
        if (!file.refusal.empty()) return int{UNREADABLE};
        vxtools::EngineCall call(file.set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != RC_OK) return int{NOT_GREEN};
        writeFinalModel();
        return int{WRITTEN};
    });
    ASSERT_EQ(verdict, WRITTEN);
    const FinalModel m = readBack();
    EXPECT_EQ(m.inputs, 1);
    EXPECT_EQ(m.delay, 3);
    EXPECT_GT(m.denominator, 0.65);
    EXPECT_LT(m.denominator, 0.8);
    EXPECT_GE(m.smallestWeightT, 1.0);
    EXPECT_GE(m.noiseLag1, 1) << "the residuals' lag-1 autocorrelation is left unmodelled";
}

}  // namespace
