// The safety stock of the output: cycle-sum deviations and stocks worked
// out by hand from the lead variances and autocorrelations of CANWE.TXT.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/forecast/safety_stock.h"
#include "tests/forecast/forecast_state.h"

namespace {

using namespace tamberly;
using vxtest::Lines;

// Each test lays down the state and files that SAFETY reads, calls it for series 1, then checks
// SALES.SAF and the deviation handed back through its last argument.
class SafetyStock : public vxtest::ForecastState {
protected:
    // The output SALES with nob observations, CANWE.TXT of the given
    // variances and autocorrelations, and an autocorrelation file.
    void prepare(int nob, double level, const std::vector<double>& v, const std::vector<double>& r) {
        // The series name matters beyond the heading, since the table is read back from SALES.SAF.
        dataSet({"SALES"}, nob, 12, 2000, 1);
        setForecastCount(static_cast<int>(v.size()));
        OPT.OPTREAL(opt::LEVEL_FORECAST) = level;
        // The critical value stays at 1.96 whatever level is passed, so a test that varies the
        // level changes the service level but not the multiplier.
        OPT.OPTREAL(opt::CRIT_FORECAST) = 1.96;
        std::ofstream canwe("CANWE.TXT");
        // Each lead gets one record of its number, a constant 100, its variance and its
        // autocorrelation. The loop runs over v, so r needs at least as many values.
        for (std::size_t h = 0; h < v.size(); ++h)
            canwe << fmt::write("(I4,3F25.10)", {static_cast<int>(h + 1), 100.0, v[h], r[h]}) << '\n';
        std::ofstream("SALES.AC3") << "\n";
    }
    static std::string record(int cycle, int deviation, int stock) {
        // Every replacement is exactly as wide as the field it covers, so the later column
        // positions hold and the record stays 82 characters long.
        std::string line(82, ' ');
        line[0] = '"';
        line.replace(5, 4, fmt::write("(I4)", {cycle}));
        line.replace(9, 3, "\",\"");
        line.replace(12, 12, fmt::write("(I12)", {deviation}));
        line.replace(25, 3, "\",\"");
        line.replace(29, 12, fmt::write("(I12)", {stock}));
        line[44] = '"';
        return line;
    }
};

TEST_F(SafetyStock, CyclesSumTheLeadVariancesWithTheirCrossTerms) {
    // V = 4, 9, 16 and r = 0.5, 0.25, 0.1, so C = 2, 2.25, 1.6:
    //   VS(1) = 4                            sd 2      stock round(2 x 1.96) = 4
    //   VS(2) = 13 + 2 (1 x 2) = 17           sd 4.12   stock round(4 x 1.96) = 8
    //   VS(3) = 29 + 2 (2.25 + 2 x 2) = 41.5  sd 6.44   stock round(6 x 1.96) = 12
    prepare(40, 95.0, {4, 9, 16}, {0.5, 0.25, 0.1});
    int nacf = 10;
    double sd = 0;
    // The count goes in as 10 and comes back as 3, the number of leads prepared. The deviation
    // comes back unrounded, while the table shows whole numbers.
    SAFETY(1, nacf, sd);
    EXPECT_EQ(nacf, 3);
    EXPECT_NEAR(sd, std::sqrt(41.5), 1e-9);
    const Lines lines = vxtest::rawLines("SALES.SAF");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], ",       " + text::fixed("SALES", 22) + ",");
    EXPECT_EQ(lines[1], ",     SERVICE LEVEL     :   97%," + std::string(48, ' '));
    EXPECT_EQ(lines[2], " ");
    EXPECT_EQ(lines[3], " CYCLE  ,  SUM STD DEV  ,    SAFETY STOCK  ,");
    EXPECT_EQ(lines[4], record(1, 2, 4));
    EXPECT_EQ(lines[5], record(2, 4, 8));
    // The stock is taken from the rounded deviation: 6 x 1.96 = 11.76 gives 12, where 6.44 x 1.96
    // = 12.62 would give 13.
    EXPECT_EQ(lines[6], record(3, 6, 12));
}

TEST_F(SafetyStock, TheServiceLevelIsHalfWayFromTheConfidenceToCertainty) {
    const struct {
        // Half the remaining doubt is added to the confidence: 95 + 5 / 2 = 97.5, shown as 97
        // because the fraction is dropped.
        double confidence;
        const char* shown;
    } cases[] = {{95.0, "  97"}, {90.0, "  95"}, {80.0, "  90"}};
    for (const auto& c : cases) {
        prepare(40, c.confidence, {1}, {0});
        int nacf = 1;
        double sd = 0;
        SAFETY(1, nacf, sd);
        EXPECT_EQ(vxtest::rawLines("SALES.SAF")[1].substr(26, 4), c.shown) << c.confidence;
    }
}

TEST_F(SafetyStock, ANegativeCycleVarianceEndsTheTable) {
    // r(1) = -0.9 on unit variances: VS(2) = 2 - 1.8 = 0.2, VS(3) = 3 + 2 (-0.9 - 1.8) < 0.
    prepare(40, 95.0, {1, 1, 1, 1}, {-0.9, -0.9, 0, 0});
    int nacf = 4;
    double sd = 0;
    SAFETY(1, nacf, sd);
    // Four heading lines and the rows of cycles 1 and 2; the deviation returned is that of cycle
    // 2, the last with a positive variance.
    EXPECT_EQ(vxtest::rawLines("SALES.SAF").size(), 6u);
    EXPECT_NEAR(sd, std::sqrt(0.2), 1e-9);
}

TEST_F(SafetyStock, NothingIsWrittenForShortSeriesSimulatedLimitsOrMissingInputs) {
    const struct {
        const char* why;
        int nob;
        int simulated;
        bool canwe;
        bool notice;
    } cases[] = {{"30 observations", 30, 0, true, false},
                 {"simulated limits", 40, 1, true, false},
                 {"no CANWE.TXT", 40, 0, false, true}};
    for (const auto& c : cases) {
        prepare(c.nob, 95.0, {4}, {0});
        // Set in every case, so that the simulated limits of the second do not carry over into the
        // third.
        OPT.OPTINT(opt::SIMULATED_LIMITS) = c.simulated;
        if (!c.canwe) std::remove("CANWE.TXT");
        ASSERT_TRUE(io::open(14, "REPORT.TXT"));
        FSV.LUOUT = 14;
        int nacf = 1;
        double sd = 0;
        SAFETY(1, nacf, sd);
        io::close(14);
        EXPECT_FALSE(vxtest::present("SALES.SAF")) << c.why;
        const Lines report = vxtest::rawLines("REPORT.TXT");
        EXPECT_EQ(!report.empty() && report[0] == " NO SAFETY STOCK ANALYIS WAS PERFORMED", c.notice) << c.why;
    }
    // 31 observations are enough.
    prepare(31, 95.0, {4}, {0});
    int nacf = 1;
    double sd = 0;
    SAFETY(1, nacf, sd);
    EXPECT_TRUE(vxtest::present("SALES.SAF"));
}

}  // namespace
