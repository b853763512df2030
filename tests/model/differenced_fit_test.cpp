// The R-squared of a fit on the series its noise model works on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/differenced_fit.h"
#include "tests/model/loop_fixture.h"
#include "tests/support/output_series.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// A walk with drift: its levels' R-squared is near 1 for any fit of its
// changes; residuals of half its changes' deviations explain 3/4 of them
// (on logs when the output is logged, the walk then of the logs).
TEST(DifferencedFit, MeasuresTheChangesNotTheLevels) {
    vxtest::RunFolder folder;
    const std::vector<double> a = vxtest::simulatedAr1(11, 80, 0.0, 0.0);
    for (const double power : {1.0, 0.0}) {
        std::vector<double> y;
        double level = 5.0;
        for (double e : a) y.push_back(power == 1.0 ? (level += 2.0 + e) : std::exp(level += 0.02 + 0.01 * e));
        loadSeries(y, 1, "WALK");
        MODTAB.XLAM(1) = power;
        MODTAB.NDIF(1) = 1;
        MODTAB.LDIF(1, 1) = 1;
        MLP.RSQ = 0.9999;
        MLP.NRES = 70;  // the last 70 of the 79 changes
        double mean = 0.0;
        for (int t = 11; t <= 80; ++t) mean += a[static_cast<std::size_t>(t - 1)] / 70.0;
        for (int t = 11; t <= 80; ++t)
            SER.XVAL(t, RESIDUAL_COLUMN) = 0.5 * (power == 1.0 ? 1.0 : 0.01) * (a[static_cast<std::size_t>(t - 1)] - mean);
        EXPECT_NEAR(differencedRSquared(), 0.75, 1e-9) << power;
        MODTAB.NDIF(1) = 0;
        EXPECT_EQ(differencedRSquared(), 0.9999) << "undifferenced: the levels are what the noise works on";
    }
}

}  // namespace
