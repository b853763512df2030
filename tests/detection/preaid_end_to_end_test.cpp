// Detection and pruning through the model-building loop, which identifies
// the noise model itself: an AR(1) series with a pulse and a level shift
// ends with both interventions in its final model; white noise keeps none.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/model/bjmain.h"
#include "tests/detection/series_fixture.h"

using namespace tamberly;
using namespace detectiontest;

namespace {

constexpr int kNob = 120;
constexpr unsigned kSeed = 20261217;

// y(t) = 20 + a(t), a(t) = phi a(t-1) + e(t), e of unit variance; with
// interventions 6 more at t = 40 and 4 more from t = 80.
std::vector<double> series(double phi, bool interventions) {
    const std::vector<double> e = noise(kNob, kSeed);
    std::vector<double> y(kNob);
    double a = 0;
    for (int t = 1; t <= kNob; ++t) {
        a = phi * a + e[static_cast<std::size_t>(t - 1)];
        y[static_cast<std::size_t>(t - 1)] = 20.0 + a;
    }
    if (interventions) {
        y[39] += 6.0;
        for (int t = 80; t <= kNob; ++t) y[static_cast<std::size_t>(t - 1)] += 4.0;
    }
    return y;
}

class DetectionInTheLoop : public DetectionStage {
protected:
    void runLoop(const std::vector<double>& y, int nper = 1) {
        load(y, nper, {});
        MLP.afterEstimation = nullptr;  // the real estimation alone
        // At the default 94 % a series of 120 white-noise values admits its
        // largest value as a pulse about half the time; 99 % leaves none.
        OPT.OPTREAL(opt::LEVEL_DETERMINISTIC) = 99.0;
        int lu1 = 46, lu2 = 47, d1 = 0, d2 = 0, itag = 7, extra = 0;
        BJMAIN(lu1, lu2, d1, d2, itag, extra);
    }
    std::string modelText() const {
        std::string s;
        for (const std::string& n : names()) s += n + " ";
        return s;
    }
};

}  // namespace

TEST_F(DetectionInTheLoop, Ar1WithPulseAndLevelShiftKeepsBoth) {
    runLoop(series(0.5, true));
    SCOPED_TRACE("seed " + std::to_string(kSeed) + ", model: " + modelText());
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"I~P00040Y", "I~L00080Y", "Y"}));
}

TEST_F(DetectionInTheLoop, WhiteNoiseKeepsNoIntervention) {
    runLoop(series(0.0, false));
    SCOPED_TRACE("seed " + std::to_string(kSeed) + ", model: " + modelText());
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Y"}));
}

// Ten years of months with a stable seasonal pattern (January 12 above the
// mean, July 12 below, and so on) and AR(1) noise: searched before
// identification, on the series about its mean, the months came out as
// seasonal pulses and no season was left for the model; the season is the
// model's, and no seasonal pulse stays.
TEST_F(DetectionInTheLoop, StableSeasonalPatternIsNotTakenForSeasonalPulses) {
    const std::vector<double> e = noise(kNob, kSeed);
    std::vector<double> y(kNob);
    double a = 0;
    for (int t = 1; t <= kNob; ++t) {
        a = 0.5 * a + e[static_cast<std::size_t>(t - 1)];
        y[static_cast<std::size_t>(t - 1)] = 100.0 + 12.0 * std::cos(6.283185307179586 * (t - 1) / 12.0) + a;
    }
    runLoop(y, 12);
    SCOPED_TRACE("seed " + std::to_string(kSeed) + ", model: " + modelText());
    ASSERT_EQ(IRETC, 0);
    for (const std::string& name : names()) EXPECT_NE(name.rfind("I~S", 0), 0u) << name;
}
