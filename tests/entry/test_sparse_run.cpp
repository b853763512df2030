// Sparse data through a whole run: their forecasts come from the intervals
// and sizes of the demands and carry no limits, so the caller is handed the
// forecasts alone, not limits of 0 around them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

TEST(SparseRun, HandsBackTheForecastsWithoutLimits) {
    constexpr int kForecasts = 12;
    vxtest::RunFolder folder;
    vxtools::ProblemSet set = vxtest::monthlySeries(96, kForecasts);
    // A demand of 2 to 6 every second to fourth month, zeros between.
    set.historical.assign(96, 0.0);
    for (int t = 1, k = 0; t < 96; t += 2 + k % 3, ++k) set.historical[static_cast<std::size_t>(t)] = 2 + k % 5;
    vxtools::EngineCall* call = nullptr;
    const auto run = vxtest::runEntry(
        set, 4, [&](vxtools::EngineCall& ec) { call = &ec; },
        [&] {
            std::ostringstream out;
            out << call->counts[7];
            for (int h = 0; h < kForecasts; ++h) out << ' ' << call->forecasts[static_cast<std::size_t>(h)];
            return out.str();
        });
    ASSERT_EQ(run.status, RC_OK) << run.message;
    EXPECT_TRUE(vxtest::readFile("VELTRIX.TXT").find("SPARSE") != std::string::npos) << "the sparse path ran";
    std::istringstream handed(run.after);
    int values = 0;
    handed >> values;
    EXPECT_EQ(values, kForecasts) << "forecasts only";
    double total = 0;
    for (double v; handed >> v;) total += v;
    EXPECT_GT(total, 0.0) << "the demands are forecast";
    // The table's limit columns stay blank.
    const auto table = vxtest::readLines("VX50PRO.123");
    ASSERT_EQ(table.size(), kForecasts + 1u);
    for (int h = 1; h <= kForecasts; ++h) {
        ASSERT_GT(table[h].size(), 84u) << table[h];
        EXPECT_EQ(table[h].substr(34, 50).find_first_not_of(' '), std::string::npos) << table[h];
    }
}
