// A whole run through the model-building loop's growth stages: a
// white-noise series with outliers has its pulses examined by the pulse
// re-examination.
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

// White noise about 100 with two outliers: the final pulse test proposes
// the large residuals to the pulse re-examination, and the final model
// carries pulses at both outliers.
TEST(ModelGrowthRun, FinalPulseTestRunsThePulseReexamination) {
    vxtest::RunFolder folder;
    const int verdict = vxtest::inChild([] {
        alarm(240);
        std::vector<double> y = vxtest::simulatedAr1(2145, 120, 0.0, 100.0);
        y[29] += 9.0;
        y[69] -= 8.0;
        problemset::ProblemSet set;
        const std::int16_t props[8] = {1, 12, 2010, 1, 120, 12, 0, 12};
        for (int i = 0; i < 8; ++i) set.dataProp(i + 1) = props[i];
        set.names = {"SALES"};
        set.types = {0};
        set.history.push_back(y);
        set.retained.assign(1, {});
        vxtools::EngineCall call(set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != RC_OK) return 1;
        // The final pulse test hands its candidates to the re-examination.
        if (vxtest::readFile("VELTRIX.TXT").find("BJMAIN52") == std::string::npos) return 2;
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
        return pulses >= 2 ? 0 : 4;
    });
    EXPECT_EQ(verdict, 0);
}

}  // namespace
