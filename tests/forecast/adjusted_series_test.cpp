// The outlier-adjusted series (ADJVAL), the R-squared summary (SAVERSQ)
// and the per-series file set of SWISS.ZMT.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/forecast/adjusted_series.h"
#include "engine/forecast/series_files.h"
#include "engine/identify/model_table.h"
#include "tests/forecast/forecast_state.h"

using namespace tamberly;
using vxtest::Lines;
using vxtest::present;
using vxtest::rawLines;

namespace {

// Series length shared by the fixture and the expectations. The table title "TABLE OF 100", the
// count that closes each summary line and the value file's 2 x 100 rows all depend on it, so those
// literals must change with it.
constexpr int kNob = 100;

// Each test fills the engine's shared state through model(), calls ADJVAL, SAVERSQ or SWISS, and
// then reads back the text files they leave. A test that needs other settings applies them after
// model(), because model() replaces the coefficient table and sets the transforms again.
class AdjustedSeries : public vxtest::ForecastState {
protected:
    // SALES over 100 months from 2015/1, the raw values 1000 + t, with the
    // intervention inputs named and their first coefficients.
    void model(const std::vector<std::pair<std::string, double>>& interventions) {
        std::vector<std::string> names;
        for (const auto& [name, coef] : interventions) names.push_back(name);
        names.push_back("SALES");
        // SALES goes in last, so the interventions are series 1 up to NSERIE - 1 and the output is
        // series NSERIE.
        dataSet(names, kNob, 12, 2015, 1);
        // A fresh table keeps one case's coefficients out of the next when a test calls model() in
        // a loop.
        MODTAB = ModelTable{};
        for (std::size_t k = 0; k < interventions.size(); ++k) MODTAB.COEF(1, k + 1) = interventions[k].second;
        for (std::size_t k = 1; k <= names.size(); ++k) MODTAB.XLAM(k) = 1.0;
        // ZRAW is one flat array with kNob values per series. With four interventions SALES is
        // series 5, so base is 400 and its values fill elements 401 to 500.
        const long base = static_cast<long>(SER.NSERIE - 1) * kNob;
        for (int t = 1; t <= kNob; ++t) SER.ZRAW(static_cast<std::size_t>(base + t)) = raw(t);
    }
    static double raw(int t) { return 1000.0 + t; }
    // Stops at the end of the file, so a short file yields a short vector; callers assert the line
    // count before they index the result.
    static std::vector<double> column(const Lines& lines, std::size_t from, std::size_t count) {
        std::vector<double> v;
        for (std::size_t i = from; i < from + count && i < lines.size(); ++i) v.push_back(std::stod(lines[i]));
        return v;
    }
};

// The adjusted series is the actual less every intervention's effect,
// recomputed here period by period.
TEST_F(AdjustedSeries, AdjustedValuesAreTheActualsLessTheInterventionEffects) {
    struct Case {
        const char* what;
        int tag;
        const char* valueFile;
        const char* table;
        bool trendRemoved;
    };
    // Tag 7 stands for a value that is neither 1 nor 2. Only tag 2 is expected to take the trend
    // out as well; the other two leave it in the adjusted series.
    const Case cases[] = {
        {"estimation and checking", 1, "MODIFIED.123", "ADJUSTED.TXT", false},
        {"model-building loop", 2, "MODIFIED.XXX", "ADJUSTED.XXX", true},
        {"any other caller", 7, "MODIFIED.CLS", "ADJUSTED.CLS", false},
    };
    for (const Case& c : cases) {
        // The number in each name is the period where the effect starts. I~S00030 has a
        // coefficient but no term in the expected effect below, so it must stay in the series for
        // all three tags.
        model({{"I~P00040", 120.0}, {"I~L00060", -30.0}, {"I~T00080", 2.0}, {"I~S00030", 55.0}});
        ADJVAL(c.tag);
        const Lines values = rawLines(c.valueFile);
        ASSERT_EQ(values.size(), 2u * kNob) << c.what;
        // The value file holds two blocks of kNob lines: first the adjusted values, then the
        // adjustments.
        const std::vector<double> adjusted = column(values, 0, kNob), adjustment = column(values, kNob, kNob);
        for (int t = 1; t <= kNob; ++t) {
            double effect = 0;
            if (t == 40) effect += 120.0;
            if (t >= 60) effect += -30.0;
            // The trend counts 1 at its own start period, hence t - 79. For tag 2 at t = 85 the
            // effect is -30 + 2 x 6 = -18, so the adjusted value is 1085 + 18 = 1103 and the
            // adjustment is +18.
            if (c.trendRemoved && t >= 80) effect += 2.0 * (t - 79);
            EXPECT_NEAR(adjusted[static_cast<std::size_t>(t - 1)], raw(t) - effect, 1e-9) << c.what << " t=" << t;
            EXPECT_NEAR(adjustment[static_cast<std::size_t>(t - 1)], -effect, 1e-9) << c.what << " t=" << t;
        }
        const Lines table = rawLines(c.table);
        // One heading line comes before the periods, so table[t] is period t. Row 40 is 39 months
        // after 2015/1, which is 2018/4.
        ASSERT_EQ(table.size(), kNob + 1u) << c.what;
        EXPECT_EQ(table[0].substr(0, 19), "03/07/2026 10:30:20") << c.what;
        EXPECT_EQ(table[0].substr(24, 5), "SALES") << c.what;
        EXPECT_EQ(table[0].substr(50, 30), " TABLE OF 100 ADJUSTED VALUES ") << c.what;
        EXPECT_EQ(table[40].substr(0, 8), "2018/  4") << c.what;
        EXPECT_NEAR(std::stod(table[40].substr(8, 25)), raw(40) - 120.0, 1e-9) << c.what;
        EXPECT_EQ(table[40].substr(85, 5), "SALES") << c.what;
    }
}

TEST_F(AdjustedSeries, NoFilesForRollingRunsOrIntervalSeries) {
    // Each entry sets one condition that must suppress the output. The name goes into series 1,
    // which is the intervention's slot here, since SALES is series 2.
    const std::vector<std::function<void()>> setUps = {
        [] { TRG.ITRIGGER(TRIG_ROLLING) = 1; },
        [] { SER.SERNAM(1) = text::fixed("INTERVAL", NAME_LENGTH); },
    };
    for (const auto& setUp : setUps) {
        model({{"I~P00040", 120.0}});
        vxtest::writeFile("MODIFIED.XXX", "stale\n");
        // Has to follow model(), which names the series anew and would overwrite the INTERVAL
        // name.
        setUp();
        ADJVAL(1);
        EXPECT_FALSE(present("MODIFIED.123"));
        EXPECT_FALSE(present("ADJUSTED.TXT"));
        EXPECT_TRUE(present("MODIFIED.XXX"));
        // Cleared so that the second case is suppressed by the series name alone.
        TRG.ITRIGGER(TRIG_ROLLING) = 0;
    }
}

// A logged output's effects are taken out on the log scale: a pulse of
// -0.1 at period 40 and a level shift of 0.05 from period 60 give
// 1040 e^0.1 and (1000 + t) e^-0.05 from 60 on, as the table and the value
// file say. The model stages' own tables, read back as untransformed
// values, are not written for it.
TEST_F(AdjustedSeries, ALoggedOutputIsCleansedOnTheLogScale) {
    model({{"I~P00040", -0.1}, {"I~L00060", 0.05}});
    // A power of 0 marks the output as logged; it replaces the 1.0 that model() has just set.
    MODTAB.XLAM(static_cast<std::size_t>(SER.NSERIE)) = 0.0;
    ADJVAL(1);
    const Lines values = rawLines("MODIFIED.123");
    ASSERT_EQ(values.size(), 2u * kNob);
    const std::vector<double> adjusted = column(values, 0, kNob), adjustment = column(values, kNob, kNob);
    for (int t = 1; t <= kNob; ++t) {
        // Taking an effect off the log multiplies the value by e to the minus effect. At t = 40
        // that is 1040 x e^0.1, about 1149.38, and the adjustment is about 109.38 in the units of
        // the raw data, not in logs.
        const double expected = raw(t) * std::exp((t == 40 ? 0.1 : 0.0) - (t >= 60 ? 0.05 : 0.0));
        EXPECT_NEAR(adjusted[static_cast<std::size_t>(t - 1)], expected, 1e-8) << t;
        EXPECT_NEAR(adjustment[static_cast<std::size_t>(t - 1)], expected - raw(t), 1e-8) << t;
    }
    const Lines table = rawLines("ADJUSTED.TXT");
    ASSERT_EQ(table.size(), kNob + 1u);
    EXPECT_NEAR(std::stod(table[40].substr(8, 25)), 1040.0 * std::exp(0.1), 1e-8);
    for (int tag : {2, 3}) ADJVAL(tag);
    EXPECT_FALSE(present("MODIFIED.XXX"));
    EXPECT_FALSE(present("ADJUSTED.XXX"));
    EXPECT_FALSE(present("MODIFIED.CLS"));
}

// With positive forecasts asked for, a negative adjusted value keeps the
// raw value in the value file; the table still shows the adjusted one.
TEST_F(AdjustedSeries, PositiveValuesKeepTheRawValueInTheValueFile) {
    model({{"I~P00040", 1048.0}});  // raw 1040 - 1048 = -8 at period 40
    OPT.OPTINT(opt::POSITIVE_FORECASTS) = 1;
    ADJVAL(1);
    const Lines values = rawLines("MODIFIED.123");
    EXPECT_DOUBLE_EQ(std::stod(values[39]), raw(40));
    // The adjustment is measured against the value actually kept: 1040 - 1040 = 0, not -1048. The
    // second block starts at index 100, so period 40 is at index 139.
    EXPECT_DOUBLE_EQ(std::stod(values[kNob + 39]), 0.0);
    EXPECT_DOUBLE_EQ(std::stod(rawLines("ADJUSTED.TXT")[40].substr(8, 25)), -8.0);
}

TEST_F(AdjustedSeries, SummaryKeepsAHundredLinesAndNamesDailySeriesTwice) {
    model({});
    // With mode 4 SAVERSQ writes the summary; the end of the test shows that mode 3 writes none.
    ENT.IMODE = 4;
    for (int i = 1; i <= 99; ++i) SAVERSQ("SERIES" + std::to_string(i), i / 100.0);
    SAVERSQ("LAST", 0.5);
    Lines lines = rawLines("SUMMARY.RSQ");
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[99], "    0.5000000000E+00LAST                 100 ");
    // The file already holds its hundred lines, so this call starts it over, and only the two new
    // lines remain. The second line repeats the figure under the name without its first eight
    // characters.
    SAVERSQ("__010305SALES", 0.25);
    lines = rawLines("SUMMARY.RSQ");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "    0.2500000000E+00__010305SALES        100 ");
    EXPECT_EQ(lines[1], "    0.2500000000E+00SALES                100 ");
    EXPECT_FALSE(present("SUMMARY.001"));

    // The summary must be gone before the mode 3 call, or the last check would find the earlier
    // file.
    IRIDA("SUMMARY.RSQ");
    ENT.IMODE = 3;
    SAVERSQ("SALES", 0.25);
    EXPECT_FALSE(present("SUMMARY.RSQ"));
}

// Six leading near-zero values were dropped: 130 handed in, 124 modelled.
TEST_F(AdjustedSeries, SeriesFilesPadTheDroppedLeadingValues) {
    model({});
    SER.NOB = 124;
    SER.NLZERO = 6;
    const long base = 0;
    // Replaces the fixture's 100 values with 124. SALES is the only series, so its values start at
    // element 1.
    for (int t = 1; t <= 124; ++t) SER.ZRAW(static_cast<std::size_t>(base + t)) = raw(t);
    FIN.RSQEQ = 0.875;
    vxtest::writeFile("SWISS.ZMT", "");
    vxtest::writeFile("EQUATION.TXT", "Y(T) = 1.0\n");
    std::int16_t counts[20] = {};
    // Filled with -1, a value the series never takes, and longer than the 130 periods; its length
    // is passed along with the pointer.
    std::vector<double> adjout(200, -1.0);
    SWISS(130, 2015, 1, counts, adjout.data(), static_cast<long>(adjout.size()));
    const Lines a = rawLines("SALES.A");
    ASSERT_EQ(a.size(), 130u);
    // Six zeros fill indexes 0 to 5, so the first modelled value, 1001, lands at index 6 and the
    // last, 1124, at 6 + 124 - 1 = 129.
    EXPECT_DOUBLE_EQ(std::stod(a[5]), 0.0);
    EXPECT_DOUBLE_EQ(std::stod(a[6]), raw(1));
    const Lines m = rawLines("SALES.M");
    ASSERT_EQ(m.size(), 130u);
    EXPECT_DOUBLE_EQ(std::stod(m[5]), 0.0);
    EXPECT_DOUBLE_EQ(std::stod(m[6]), raw(1));
    EXPECT_DOUBLE_EQ(std::stod(m[129]), raw(124));
    EXPECT_EQ(rawLines("SALES.001"), Lines{"Y(T) = 1.0"});
    EXPECT_DOUBLE_EQ(std::stod(rawLines("SALES.008")[0]), 0.875);
    EXPECT_EQ(rawLines("SALES.DA"), Lines{"2015 1"});
    EXPECT_EQ(counts[6], 0);
}

// With interventions, the M file takes the adjusted values of ADJUSTED.TXT.
TEST_F(AdjustedSeries, SeriesFilesTakeTheAdjustedTable) {
    model({{"I~P00040", 120.0}});
    vxtest::writeFile("SWISS.ZMT", "");
    // Must run before SWISS, because it writes the ADJUSTED.TXT that the M file is taken from.
    ADJVAL(1);
    std::int16_t counts[20] = {};
    std::vector<double> adjout(200, -1.0);
    SWISS(kNob, 2015, 1, counts, adjout.data(), static_cast<long>(adjout.size()));
    const Lines m = rawLines("SALES.M");
    ASSERT_EQ(m.size(), static_cast<std::size_t>(kNob));
    // Period 40 shows 1040 - 120 = 920, while period 41 is back at its raw 1041, which also
    // catches a shift of one row.
    EXPECT_NEAR(std::stod(m[39]), raw(40) - 120.0, 1e-9);
    EXPECT_NEAR(std::stod(m[40]), raw(41), 1e-9);
}

}  // namespace
