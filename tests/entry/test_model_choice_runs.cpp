// Whole runs of simulated series whose model once held a plainly wrong
// piece: a quarterly series trimmed to fewer years than its seasons need, and
// a clean stationary series.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/interventions.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// The first observation the model kept, then the final model's inputs as
// kind letter and observation.
std::string keptAndInputs() {
    std::ostringstream s;
    s << MLP.IOBSBEG;
    for (int i = 1; i < SER.NSERIE; ++i) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(i));
        const char kind = interventionKindLetter(name);
        if (kind != 0) s << ' ' << kind << interventionObservation(name);
    }
    return s.str();
}

// TRIMQ36: 36 quarters, the second and third low, rising from observation
// 23. The constancy test's most recent significant break, at 23, kept 14
// quarters (three and a half years) for a model with seasonal effects.
// A trimmed span of a seasonal series holds at least four whole years, what
// the test asks of a whole series: 16 quarters here, the kept span starting
// at 21 at the latest.
TEST(TrimmedQuarterlyRun, KeepsFourYearsAtLeast) {
    vxtest::RunFolder folder;
    const auto run = vxtest::runForecasts(vxtest::scaledFixture("runs/TRIMQ36.ASC", 1.0), 8, keptAndInputs);
    ASSERT_EQ(run.status, RC_OK) << run.message;
    std::istringstream in(run.after);
    int first = 0;
    ASSERT_TRUE(in >> first) << run.after;
    EXPECT_LE(first, 36 - 16 + 1) << run.after;
    // Its change at 23 is no break at the constancy test's family level: all
    // 36 quarters stay.
    EXPECT_EQ(first, 1) << run.after;
    ASSERT_EQ(run.forecasts.size(), 8U);
}

// CLEANAR4: a stationary AR(1) of 150 months about 100, nothing planted. Its
// model is its own: no difference, one AR factor, the constant, no
// intervention and no local trend, and forecasts that go back to the mean.
TEST(CleanStationaryRun, KeepsItsOwnModel) {
    vxtest::RunFolder folder;
    const auto run = vxtest::runForecasts(vxtest::scaledFixture("runs/CLEANAR4.ASC", 1.0), 18, [] {
        const auto o = static_cast<std::size_t>(SER.NSERIE);
        std::ostringstream s;
        s << keptAndInputs() << " differences " << MODTAB.NDIF(o) << " constant " << MODTAB.ICONST << " factors "
          << MODTAB.NFAC(1, o) << ' ' << MODTAB.NFAC(2, o);
        return s.str();
    });
    ASSERT_EQ(run.status, RC_OK) << run.message;
    EXPECT_EQ(run.after, "1 differences 0 constant 1 factors 1 0");
    ASSERT_EQ(run.forecasts.size(), 18U);
    // The last value is 99.4; the process's mean 100 and the fitted one 100.03.
    EXPECT_NEAR(run.forecasts.back(), 100.0, 0.2);
    EXPECT_LT(std::fabs(run.forecasts.back() - 100.0), std::fabs(run.forecasts.front() - 100.0) + 1e-9);
}

}  // namespace
