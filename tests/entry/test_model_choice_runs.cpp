// Whole runs of simulated series whose model once held a plainly wrong
// piece: a quarterly series trimmed to fewer years than its seasons need.
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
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
    ASSERT_EQ(run.forecasts.size(), 8U);
}

}  // namespace
