// A starting model whose differencing spans the whole series leaves nothing
// to estimate from: the run is refused with 2105, and a model that leaves
// observations runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// A one-series model file: no constant, no transform, the differencing
// lags given and one moving-average coefficient at lag 1.
std::string startingModel(const std::vector<int>& differences) {
    char line[128];
    std::string text;
    std::snprintf(line, sizeof line, "%-22s%4d %4d %4d %4d \n", "SALES", 2001, 1, 12, 1);
    text += line;
    text += "     0\n      1.0000      0.0000\n";
    std::snprintf(line, sizeof line, "%6d%6zu%6d\n", 0, differences.size(), 1);
    text += line;
    for (int lag : differences) {
        std::snprintf(line, sizeof line, "%6d", lag);
        text += line;
    }
    return text + "\n     1\n     1\n      0.4000\n";
}

TEST(StartingModel, DifferencingOverTheWholeSeriesIsRefused) {
    const struct {
        std::vector<int> differences;
        int status;
    } cases[] = {
        {{1, 12}, RC_OK},
        {{12, 23}, RC_OK},
        {{12, 24}, RC_OBS_FOR_MODEL},  // 36 periods: none left
        {{24, 24, 24}, RC_OBS_FOR_MODEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.differences.size()) + " factors, the last of lag " + std::to_string(c.differences.back()));
        vxtest::RunFolder folder;
        // A starting model is kept only under a control file.
        vxtest::writeFile("ENGINE.GO", vxtest::readFile(vxtest::fixture("control/ENGINE.CND")));
        vxtest::writeFile("STARTMOD.123", startingModel(c.differences));
        vxtools::ProblemSet set = vxtest::monthlySeries(36, 6);
        set.objectives[0] = 99;
        EXPECT_EQ(vxtest::runEntry(set).status, c.status);
    }
}

}  // namespace
