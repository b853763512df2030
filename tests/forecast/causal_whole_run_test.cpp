// A whole run of the engine entry on the simulated three-input set: every
// input enters through its identified transfer function at its true delay
// (0), and the detection stage adds at most 2 interventions to a series that
// has none. It once added 4: the early detection searched the differenced
// model's residuals with the output's differencing taken out, and found the
// output's wandering level as two level shifts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/engine_call.h"
#include "tools/simulated_sets.h"

namespace {

using namespace tamberly;

enum Verdict : int { GOOD = 0, NOT_GREEN = 10, INPUT_LOST, WRONG_DELAY, TOO_MANY_INTERVENTIONS };

constexpr int kMostInterventions = 2;

// The first numerator lag of series i in the final model.
int delayOf(int i) {
    const auto s = static_cast<std::size_t>(i);
    const int first = MODTAB.NFAC(1, s) == 1 ? MODTAB.NCOF(1, s) + 1 : 1;
    return MODTAB.LAGS(static_cast<std::size_t>(first), s);
}

TEST(CausalWholeRun, ThreeInputsKeepTheirDelaysAndFewInterventions) {
    vxtest::RunFolder folder;
    const int verdict = vxtest::inChild([] {
        alarm(240);  // a hang fails the test instead of the suite
        const problemset::ProblemSet set = vxtools::threeInputSales(12);
        vxtools::EngineCall call(set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != RC_OK) return int{NOT_GREEN};
        int interventions = 0;
        for (const char* name : {"PRICE", "PROMOTION", "TEMPERATURE"}) {
            int found = 0;
            for (int i = 1; i < SER.NSERIE; ++i)
                if (SER.SERNAM(static_cast<std::size_t>(i)).rfind(name, 0) == 0) found = i;
            if (found == 0) return int{INPUT_LOST};
            if (MODTAB.NFAC(2, static_cast<std::size_t>(found)) != 1 || delayOf(found) != 0) return int{WRONG_DELAY};
        }
        for (int i = 1; i < SER.NSERIE; ++i)
            if (SER.SERNAM(static_cast<std::size_t>(i)).rfind("I~", 0) == 0) ++interventions;
        std::fprintf(stderr, "interventions detected: %d\n", interventions);
        return interventions <= kMostInterventions ? int{GOOD} : int{TOO_MANY_INTERVENTIONS};
    });
    EXPECT_EQ(verdict, GOOD);
}

}  // namespace
