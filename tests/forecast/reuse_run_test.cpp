// A stored model reused with objective 199 is simulated: the simulated
// series carries its own name and, for the example's logged airline model,
// starts from the data's first values and stays within sight of them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

namespace {

std::string fileText(const std::string& path) {
    std::string text;
    for (const std::string& line : vxtest::readLines(path)) text += line + "\n";
    return text;
}

TEST(ReuseRun, SimulatesTheStoredModelUnderItsOwnName) {
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(VX_EXAMPLES "/AIRLINE.ASC", set, error)) << error;
    set.objectives[0] = 199;
    vxtest::RunFolder folder;
    std::string model = fileText(vxtest::fixture("modfile/AIRLINE.123"));
    model.replace(0, 7, "AIRLINE");
    for (const char* name : {"AIRLINE.MOD", "STARTMOD.123"}) vxtest::writeFile(name, model);
    vxtest::writeFile("USEMOD.ZMT", "");
    vxtest::writeFile("ENGINE.ZMT", fileText(vxtest::fixture("control/ENGINE.CND")));

    // The seed of a reuse is the time of day.
    tamberly::clock::setSource([] { return tamberly::clock::LocalTime{2026, 3, 7, 10, 30, 20}; });
    const vxtest::EntryRun run = vxtest::runEntry(set);
    tamberly::clock::setSource({});
    ASSERT_EQ(run.status, tamberly::RC_OK) << run.message;
    const std::vector<std::string> asc = vxtest::readLines("SIMDATA.ASC");
    ASSERT_EQ(asc.size(), 13u + 300u);
    EXPECT_EQ(tamberly::text::trim(asc[11]), "SIM_AIRLINE");
    // (1-B)(1-B**12) leaves 13 start values free: the data's own. After
    // them the logged series wanders, but a back-transform never overflows.
    for (std::size_t t = 0; t < 13; ++t)
        EXPECT_NEAR(std::stod(asc[13 + t]), set.historical[t], 1e-6 * set.historical[t]) << t;
    for (std::size_t t = 13; t < asc.size(); ++t) {
        const double v = std::stod(asc[t]);
        ASSERT_TRUE(std::isfinite(v)) << t;
        ASSERT_GT(v, 0.0) << t;
        ASSERT_LT(v, 1e8) << t;
    }
}

}  // namespace
