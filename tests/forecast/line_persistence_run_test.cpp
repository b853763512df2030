// Whole runs of short quarterly series on the trend-and-dummies road: the
// lag-1 persistence of the noise about the line is found where the
// residuals' autocorrelation, biased down by the fit, hides it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/problemset/asc_format.h"
#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/output_series.h"
#include "tests/support/run_folder.h"
#include "tools/engine_call.h"

using namespace tamberly;

namespace {

constexpr int kOffTheRoad = 1, kWhite = 2, kLagOneAr = 3, kOther = 4;  // the final noise; 0 a failed run

// The final model's noise after an automatic run on y (quarterly, from
// 1990), in a child: off the road (neither trend nor dummies), white, a
// lone lag-1 AR, or another noise.
int finalNoise(const std::vector<double>& y) {
    vxtest::RunFolder folder;
    return vxtest::inChild([&] {
        alarm(120);
        const problemset::ProblemSet set = vxtest::outputAlone(y, 4, 1990, 8, "SALES");
        vxtools::EngineCall call(set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != RC_OK) return 0;
        bool road = false;
        for (int k = 1; k < SER.NSERIE; ++k) {
            const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
            road = road || name.starts_with("TIME") || name.starts_with("FIXED_EFF");
        }
        const auto o = static_cast<std::size_t>(SER.NSERIE);
        if (!road || MODTAB.NDIF(o) != 0) return kOffTheRoad;
        if (MODTAB.NFAC(1, o) == 0 && MODTAB.NFAC(2, o) == 0) return kWhite;
        const bool lagOne = MODTAB.NFAC(1, o) == 1 && MODTAB.NFAC(2, o) == 0 && MODTAB.NCOF(1, o) == 1 &&
                            MODTAB.LAGS(1, o) == 1;
        return lagOne ? kLagOneAr : kOther;
    });
}

// 24 quarterly values: 100 + 0.3 t, quarter effects 0, 1, -1, 0.5, and
// AR(1) noise of phi (unit shocks, started in its stationary distribution).
std::vector<double> lineWithSeasons(unsigned seed, double phi) {
    constexpr double kEffects[4] = {0.0, 1.0, -1.0, 0.5};
    std::vector<double> y = vxtest::simulatedAr1(seed, 24, phi, 100.0);
    for (std::size_t t = 0; t < y.size(); ++t) y[t] += 0.3 * static_cast<double>(t + 1) + kEffects[t % 4];
    return y;
}

}  // namespace

// 30 series of each kind. With a persistence of 0.5 the residuals of the
// line's fit show a lag-1 autocorrelation near 0.5 - (2 + 4 x 0.5) / 24,
// about 0.33, below the sufficiency bound 2 / sqrt(24) = 0.41 as often as
// not: the sufficiency checks alone leave the lag-1 AR in 10 of the 30
// final models, the others white noise whose band is too narrow once the
// level wanders from the line. Judged without its bias by Akaike's
// criterion it ends in 18. White noise takes it in 6 of 29 (the checks
// alone: 3), about the one run in five in which the engine's other
// white-noise families end with an AR.
TEST(LinePersistenceRun, PersistenceAboutTheLineIsFoundOnShortSeries) {
    struct Case {
        double phi;
        int least, most;  // lag-1 AR finals among the runs left on the road
    };
    for (const Case& c : {Case{0.5, 15, 30}, Case{0.0, 0, 8}}) {
        int road = 0, ar = 0, failed = 0;
        for (unsigned seed = 1; seed <= 30; ++seed) {
            const int noise = finalNoise(lineWithSeasons(seed, c.phi));
            failed += noise == 0 ? 1 : 0;
            road += noise >= kWhite ? 1 : 0;
            ar += noise == kLagOneAr ? 1 : 0;
        }
        EXPECT_EQ(failed, 0) << c.phi;
        EXPECT_GE(road, 29) << c.phi;
        EXPECT_GE(ar, c.least) << c.phi;
        EXPECT_LE(ar, c.most) << c.phi;
    }
}
