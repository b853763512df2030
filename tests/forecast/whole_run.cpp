// A whole run of the engine entry on the example problem set: the forecasts
// it hands back, and the light model its files carry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/forecast/fore_fixture.h"
#include "tools/problem_set_file.h"
#include "tools/simulated_sets.h"

namespace {

using namespace tamberly;

// A light-model forecast on the series' own scale.
double untransformed(double v, double lambda) {
    if (std::fabs(lambda - 1.0) < 1e-4) return v;
    return std::fabs(lambda) < 1e-4 ? std::exp(v) : std::pow(v, 1.0 / lambda);
}

// Codes the child exits with.
enum Verdict : int { GOOD = 0, UNREADABLE = 10, NOT_GREEN, WRONG_COUNT, NO_LIMITS, LIGHT_DIFFERS, WRONG_LEVEL };

TEST(WholeRun, TheExampleForecasts18MonthsAndItsLightModelReproducesThem) {
    vxtest::RunFolder folder;
    const int verdict = vxtest::inChild([] {
        const vxtools::ProblemSetFile file = vxtools::readProblemSetFile(VX_EXAMPLES "/AIRLINE.ASC");
        if (!file.refusal.empty() || !file.notices.empty()) return int{UNREADABLE};
        vxtools::EngineCall call(file.set, std::filesystem::current_path().string());
        // The workbench mode keeps the light-model files in the run folder.
        if (call.run(&vxtest::engineEntry, 2) != RC_OK) return int{NOT_GREEN};
        const int nf = call.counts[0];
        if (nf != 18) return int{WRONG_COUNT};
        if (call.counts[7] < 3 * nf) return int{NO_LIMITS};
        const lightmodel::Model m = vxtest::readLightModel();
        const std::vector<double> light = vxtest::lightForecasts(m);
        if (static_cast<int>(light.size()) != nf) return int{LIGHT_DIFFERS};
        // 1961 on the passengers' own scale, with the summer peak: a run that
        // lost the output series to another column forecasts nothing like it.
        const auto forecast = [&](int h) { return call.forecasts[static_cast<std::size_t>(h - 1)]; };
        for (int h = 1; h <= nf; ++h)
            if (!(forecast(h) > 350.0 && forecast(h) < 800.0)) return int{WRONG_LEVEL};
        if (!(forecast(7) > forecast(11))) return int{WRONG_LEVEL};
        for (int h = 0; h < nf; ++h) {
            const double engine = call.forecasts[static_cast<std::size_t>(h)];
            const double lite = untransformed(light[static_cast<std::size_t>(h)], m.LAMBDA);
            if (std::fabs(lite / engine - 1.0) > 1e-9) {
                std::fprintf(stderr, "lead %d: light %.15g engine %.15g\n", h + 1, lite, engine);
                return int{LIGHT_DIFFERS};
            }
        }
        return int{GOOD};
    });
    EXPECT_EQ(verdict, GOOD);
}

// A causal model with three inputs and the default rules runs to its end
// (the checks once kept asking for re-estimation passes forever), and its
// forecasts follow the inputs' supplied future values.
TEST(WholeRun, ThreeInputsWithTheDefaultRulesForecast) {
    vxtest::RunFolder folder;
    const int verdict = vxtest::inChild([] {
        alarm(120);  // a hang fails the test instead of the suite
        const problemset::ProblemSet set = vxtools::threeInputSales(12);
        vxtools::EngineCall call(set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != RC_OK) return int{NOT_GREEN};
        if (call.counts[0] != 12) return int{WRONG_COUNT};
        const std::size_t horizon = 12;
        for (std::size_t h = 0; h < horizon; ++h) {
            const auto future = [&](std::size_t input) { return set.future[input][h]; };
            const double systematic = 20.0 + 0.5 * future(0) + 0.3 * future(1) - 0.2 * future(2);
            const double engine = call.forecasts[h];
            if (!(std::fabs(engine - systematic) < 8.0)) {
                std::fprintf(stderr, "lead %zu: engine %.6g systematic %.6g\n", h + 1, engine, systematic);
                return int{WRONG_LEVEL};
            }
        }
        return int{GOOD};
    });
    EXPECT_EQ(verdict, GOOD);
}

// The driver prints the 18 forecasts with their limits and the final status.
TEST(WholeRun, VxrunPrintsTheExamplesForecasts) {
    vxtest::RunFolder folder;
    const std::string command =
        std::string(VX_APP_DIR) + "/vxrun " + VX_EXAMPLES + "/AIRLINE.ASC --folder " + folder.path() + "/run";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::vector<std::string> lines;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) lines.emplace_back(buffer);
    EXPECT_EQ(pclose(out), 0);
    ASSERT_GE(lines.size(), 21u);
    EXPECT_EQ(lines[1], "forecasts:\n");
    EXPECT_EQ(lines[2].find("period"), 2u);
    for (int h = 1; h <= 18; ++h) {
        std::istringstream row(lines[static_cast<std::size_t>(2 + h)]);
        int period = 0;
        double forecast = 0, lower = 0, upper = 0;
        row >> period >> forecast >> lower >> upper;
        EXPECT_TRUE(row && period == h && lower <= forecast && forecast <= upper) << lines[2 + h];
    }
    EXPECT_EQ(lines[21], "files written:\n");
    EXPECT_EQ(lines.back(), "status 0: VELTRIX FINISHED CLEAN AND GREEN !\n");
}

}  // namespace
