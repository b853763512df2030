// The calendar rules of daily forecasts, each on a fixture whose history
// holds (or just misses) its pattern.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/core/text.h"
#include "engine/data/generated_series.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/forecast_rules.h"
#include "engine/identify/model_table.h"
#include "tests/data/data_fixture.h"

namespace tamberly::datatest {
namespace {

constexpr double UNSET = 999.0;

class ForecastRuleTest : public DataTest {
protected:
    // A daily table of nob observations and nf forecasts: the inputs named,
    // each a plain regressor, the output last; values by the given rules.
    void table(int nob, int nf, const std::vector<std::string>& inputs,
               const std::function<double(int, int)>& input, const std::function<double(int)>& output) {
        SER.NPER = 7;
        SER.NOB = nob;
        ENT.NF = nf;
        MODTAB = ModelTable{};
        FIN = FinalModelArea{};
        SER.NSERIE = static_cast<int>(inputs.size()) + 1;
        for (std::size_t k = 1; k <= inputs.size(); ++k) {
            SER.SERNAM(k) = text::fixed(inputs[k - 1], NAME_LENGTH);
            setPlainRegressor(static_cast<int>(k), 0.1);
            for (int t = 1; t <= nob + nf; ++t) SER.XVAL(static_cast<std::size_t>(t), k) = input(static_cast<int>(k), t);
        }
        const auto out = static_cast<std::size_t>(SER.NSERIE);
        SER.SERNAM(out) = text::fixed("SALES", NAME_LENGTH);
        for (int t = 1; t <= nob; ++t) SER.XVAL(static_cast<std::size_t>(t), out) = output(t);
        for (int t = nob + 1; t <= nob + nf; ++t) SER.XVAL(static_cast<std::size_t>(t), out) = UNSET;
        upper.assign(static_cast<std::size_t>(nf), UNSET + 1);
        lower.assign(static_cast<std::size_t>(nf), UNSET - 1);
    }
    double forecast(int row) const { return SER.XVAL(static_cast<std::size_t>(row), static_cast<std::size_t>(SER.NSERIE)); }
    void apply() { RULE(upper.data(), lower.data()); }
    // Rows of the forecast periods the rules changed.
    std::vector<int> changed() const {
        std::vector<int> rows;
        for (int row = SER.NOB + 1; row <= SER.NOB + ENT.NF; ++row)
            if (forecast(row) != UNSET) rows.push_back(row);
        return rows;
    }

    std::vector<double> upper, lower;
};

// No position of the week repeats: 100 plus a wandering part.
double irregular(int t) { return 100.0 + (t * 37 % 11) + 0.5 * (t % 3); }

TEST_F(ForecastRuleTest, EventRuleCopiesTheValueAfterEveryPromotion) {
    for (double pastPromotion : {120.0, 121.0}) {
        auto promo = [](int, int t) { return t % 10 == 3 ? 1.0 : 0.0; };
        table(60, 14, {"PROMO"}, promo, [&](int t) { return t % 10 == 3 ? (t == 23 ? pastPromotion : 120.0) : irregular(t); });
        apply();
        if (pastPromotion == 120.0) {
            EXPECT_EQ(changed(), (std::vector<int>{63, 73}));
            EXPECT_EQ(forecast(63), 120.0);
            EXPECT_EQ(upper[2], 120.0);
            EXPECT_EQ(lower[12], 120.0);
        } else {
            EXPECT_TRUE(changed().empty());
        }
    }
}

// Each value the event rule gathers is noted in the run log with its count.
TEST_F(ForecastRuleTest, EventRuleLogsEveryGatheredPeriod) {
    table(60, 14, {"PROMO"}, [](int, int t) { return t % 10 == 3 ? 1.0 : 0.0; },
          [](int t) { return t % 10 == 3 ? 120.0 : irregular(t); });
    apply();
    const std::string log = runLog();
    int lines = 0;
    for (std::size_t at = log.find("DUE TO SIMILARITY"); at != std::string::npos; at = log.find("DUE TO SIMILARITY", at + 1))
        ++lines;
    EXPECT_EQ(lines, 6);  // the promotions of rows 3, 13, ..., 53
    EXPECT_NE(log.find(" MODIFIED TIME PERIOD       6 DUE TO SIMILARITY\n"), std::string::npos);
}

TEST_F(ForecastRuleTest, DayOfWeekRuleSetsTheFirstConstantPosition) {
    // Seven weeks: too few for the weekday rule, which would match as well.
    table(49, 14, {}, nullptr, [](int t) { return t % 7 == 0 ? 0.0 : irregular(t); });
    apply();
    EXPECT_EQ(changed(), (std::vector<int>{56, 63}));
    EXPECT_EQ(forecast(56), 0.0);
    // Positions 3 and 7 both constant: only position 3 is set.
    table(49, 14, {}, nullptr, [](int t) { return t % 7 == 0 ? 0.0 : t % 7 == 3 ? 50.0 : irregular(t); });
    apply();
    EXPECT_EQ(changed(), (std::vector<int>{52, 59}));
    EXPECT_EQ(forecast(59), 50.0);
}

TEST_F(ForecastRuleTest, JointEventRuleNeedsTheEventOnTheDummysDay) {
    // A promotion every 5 days; on Wednesdays (the day dummy 3) it always gave 40.
    auto inputs = [](int k, int t) {
        if (k == 1) return t % 7 == 3 ? 1.0 : 0.0;
        return t % 5 == 0 ? 1.0 : 0.0;
    };
    auto sales = [](int t) { return t % 5 == 0 && t % 7 == 3 ? 40.0 : irregular(t); };
    table(105, 35, {"FIXED_EFF_N10307", "PROMO"}, inputs, sales);
    apply();
    EXPECT_EQ(changed(), std::vector<int>{115});  // the one future Wednesday with a promotion
    EXPECT_EQ(forecast(115), 40.0);
}

TEST_F(ForecastRuleTest, WeekdayRuleNeedsEightWeeks) {
    // Position 1 is 30 in the six weeks the rule compares, not in the last two.
    auto sales = [](int t) { return t % 7 == 1 && t <= 36 ? 30.0 : irregular(t); };
    table(56, 14, {}, nullptr, sales);
    apply();
    EXPECT_EQ(changed(), (std::vector<int>{57, 64}));
    EXPECT_EQ(forecast(64), 30.0);
    table(49, 14, {}, nullptr, [](int t) { return t % 7 == 1 && t <= 28 ? 30.0 : irregular(t); });
    apply();
    EXPECT_TRUE(changed().empty());
}

TEST_F(ForecastRuleTest, HolidayRuleTakesTheMeanWithinTenPercent) {
    struct Case {
        std::vector<double> past;
        bool applied;
    };
    const Case cases[] = {
        {{100, 105, 115}, true},  // 115 is 8.33 above the running mean 106.67
        {{100, 105, 120}, false}, // 120 is 11.67 above 108.33
        {{100, 80}, false},       // a drop beyond 10 % of the running mean fails as well
        {{70, 72, 69}, true},
    };
    for (const Case& c : cases) {
        auto holiday = [](int, int t) { return t % 20 == 10 ? 1.0 : 0.0; };
        auto sales = [&](int t) { return t % 20 == 10 ? c.past[static_cast<std::size_t>(t / 20)] : irregular(t); };
        table(static_cast<int>(c.past.size()) * 20, 20, {"M_CHRISTMAS"}, holiday, sales);
        apply();
        const int next = SER.NOB + 10;
        if (c.applied) {
            double mean = 0;
            for (double v : c.past) mean += v / static_cast<double>(c.past.size());
            EXPECT_EQ(changed(), std::vector<int>{next});
            EXPECT_NEAR(forecast(next), mean, 1e-9);
        } else {
            EXPECT_TRUE(changed().empty()) << c.past.back();
        }
    }
}

// The data matrix the rules work from goes to the run log first, on the
// first pass of a call only.
TEST_F(ForecastRuleTest, TheWorkingMatrixIsPrintedBeforeTheRules) {
    table(49, 14, {"PROMO"}, [](int, int t) { return t % 10 == 3 ? 1.0 : 0.0; }, irregular);
    apply();
    const std::string log = runLog();
    const auto heading = log.find("RULE     SALES");
    ASSERT_NE(heading, std::string::npos);
    EXPECT_LT(heading, log.find(" FORECAST RESET VIA RULE"));
    EXPECT_NE(log.find("\n* 63", heading), std::string::npos);  // the last forecast row
    ENT.NPASS = 2;
    io::close(LU_RUNLOG);
    std::filesystem::remove(folder.file("VELTRIX.TXT"));
    io::open(LU_RUNLOG, "VELTRIX.TXT");
    apply();
    EXPECT_EQ(runLog().find("RULE     SALES"), std::string::npos);
}

TEST_F(ForecastRuleTest, NoruleLeavesTheForecasts) {
    table(49, 14, {}, nullptr, [](int t) { return t % 7 == 0 ? 0.0 : irregular(t); });
    TRG.ITRIGGER(TRIG_NORULE) = 1;
    apply();
    EXPECT_TRUE(changed().empty());
    EXPECT_EQ(upper[0], UNSET + 1);
}

}  // namespace
}  // namespace tamberly::datatest
