// A whole run through the model-building loop's growth stages: a
// white-noise series with outliers ends with a pulse at each, and nothing
// else.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/output_series.h"
#include "tests/support/run_folder.h"
#include "common/problemset/asc_format.h"
#include "tools/engine_call.h"

using namespace tamberly;

namespace {

// White noise about 100 with two outliers of 9 and 8: the search finds
// both, so the final pulse test, which proposes residuals beyond the same
// critical value, has nothing left to hand to the re-examination (it once
// proposed every residual beyond 1.9 sigma); the final model carries the
// two pulses and no other. The constancy test is off: a trim would take the
// first outlier away with the span it drops.
TEST(ModelGrowthRun, OutliersOfWhiteNoiseEndAsTheirPulsesAlone) {
    vxtest::RunFolder folder;
    vxtest::writeFile("NOPARCON.ZMT", "1\n");
    const int verdict = vxtest::inChild([] {
        alarm(240);
        std::vector<double> y = vxtest::simulatedAr1(2145, 120, 0.0, 100.0);
        y[29] += 9.0;
        y[69] -= 8.0;
        const problemset::ProblemSet set = vxtest::outputAlone(y, 12, 2010, 12, "SALES");
        vxtools::EngineCall call(set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != RC_OK) return 1;
        bool at30 = false, at70 = false;
        int pulses = 0;
        for (int k = 1; k < SER.NSERIE; ++k) {
            const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
            if (name.rfind("I~P", 0) != 0) continue;
            ++pulses;
            at30 = at30 || name.compare(3, 5, "00030") == 0;
            at70 = at70 || name.compare(3, 5, "00070") == 0;
        }
        if (!at30 || !at70) return 3;
        return pulses == 2 && SER.NSERIE == 3 ? 0 : 4;
    });
    EXPECT_EQ(verdict, 0);
}

}  // namespace
