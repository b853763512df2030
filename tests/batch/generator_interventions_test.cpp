// Intervention series written into a problem-set file: their names, their
// ones on the file's time axis and in its future periods, and their place
// ahead of the output series.
#include "tests/batch/generator_fixture.h"

namespace vxtest {
namespace {

using vxgen::SelectionField;
using namespace vxgen;

// The fields hold only the intervention's own periods; the test adds the seasonality and the
// beginning that all rows share. The expected history and future have one value per observation
// and per forecast period.
struct InterventionCase {
    const char* what;
    std::map<SelectionField, std::string> fields;
    int observations, forecasts;
    const char* name;
    std::vector<double> history, future;
};

// Monthly data from January 2003; the file has no future values of its own,
// so the forecast horizon gives them.
const InterventionCase kCases[] = {
    {"level 3rd to 5th", {{LevelStartYear, "2003"}, {LevelStartPeriod, "3"}, {LevelEndYear, "2003"}, {LevelEndPeriod, "5"}},
     8, 2, "IIL00003SALES", {0, 0, 1, 1, 1, 0, 0, 0}, {0, 0}},
    {"level into the future", {{LevelStartYear, "2003"}, {LevelStartPeriod, "7"}, {LevelEndYear, "2003"}, {LevelEndPeriod, "10"}},
     8, 2, "IIL00007SALES", {0, 0, 0, 0, 0, 0, 1, 1}, {1, 1}},
    {"level past the last future period", {{LevelStartYear, "2003"}, {LevelStartPeriod, "7"}, {LevelEndYear, "2004"}, {LevelEndPeriod, "6"}},
     8, 2, "IIL00007SALES", {0, 0, 0, 0, 0, 0, 1, 1}, {1, 1}},
    {"trend 3rd to 5th", {{TrendStartYear, "2003"}, {TrendStartPeriod, "3"}, {TrendEndYear, "2003"}, {TrendEndPeriod, "5"}},
     8, 2, "IIT00003SALES", {0, 0, 1, 2, 3, 0, 0, 0}, {0, 0}},
    {"trend runs on into the future", {{TrendStartYear, "2003"}, {TrendStartPeriod, "7"}, {TrendEndYear, "2003"}, {TrendEndPeriod, "10"}},
     8, 2, "IIT00007SALES", {0, 0, 0, 0, 0, 0, 1, 2}, {3, 4}},
    {"pulse at the 1st future period", {{PulseStartYear, "2003"}, {PulseStartPeriod, "9"}},
     8, 2, "IIP00009SALES", {0, 0, 0, 0, 0, 0, 0, 0}, {1, 0}},
    {"pulse at the 1st observation, its end ignored", {{PulseStartYear, "2003"}, {PulseStartPeriod, "1"}, {PulseEndYear, "2003"}, {PulseEndPeriod, "4"}},
     3, 2, "IIP00001SALES", {1, 0, 0}, {0, 0}},
    {"seasonal pulse from the 1st future period", {{SPStartYear, "2003"}, {SPStartPeriod, "4"}},
     3, 14, "IIS00004SALES", {0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
};

// The five digits in a name are the start's one-based period. The trend from 7 to 10 over 8
// observations puts 1, 2 in the history and goes on with 3, 4 in the future, not from 1 again. The
// level ending in June 2004 ends at period 18, beyond the 10 periods there are, and is cut at the
// last one.
TEST_F(GeneratorTest, EachInterventionKindIsWrittenValueByValue) {
    for (const InterventionCase& c : kCases) {
        SCOPED_TRACE(c.what);
        AscFile file;
        file.forecasts = c.forecasts;
        // PRICE shows that existing inputs stay ahead of the new series. The output is spelt
        // "Sales" because the new names take it in capitals while the output keeps its own
        // spelling.
        file.series = {{"PRICE", 0, std::vector<double>(static_cast<std::size_t>(c.observations), 5.0), {}},
                       outputSeries("Sales", c.observations)};
        auto fields = c.fields;
        fields[BPSeaonality] = "12";
        fields[MajorPeriod] = "2003";
        fields[MinorPeriod] = "1";
        // The objective is set so that the test can see it carried from the selections into the
        // rewritten file.
        fields[FirstObjective] = "1";
        const GenerateResult result = generate(file, selectionsText(fields));
        EXPECT_TRUE(result.written);
        EXPECT_TRUE(result.success);
        const auto set = readBack();
        // This check is fatal because the lookups by name below would return empty series if the
        // names were wrong.
        ASSERT_EQ(set.names, (QStringList{"PRICE", c.name, "Sales"}));
        EXPECT_EQ(set.objectives(1), 1);
        // The header had 0 future values; the rewritten one must announce as many as the horizon,
        // since the new series now has them.
        EXPECT_EQ(set.dataProp(problemset::DP_FUTURE), c.forecasts);
        const ReadSeries s = seriesNamed(set, QString::fromLatin1(c.name));
        EXPECT_EQ(s.type, 1);
        EXPECT_EQ(s.history, c.history);
        EXPECT_EQ(s.future, c.future);
        EXPECT_EQ(seriesNamed(set, "Sales").history, file.series.back().history);
        EXPECT_EQ(seriesNamed(set, "PRICE").history, file.series.front().history);
        // A run with nothing to report writes only the problem set's path to the message file.
        EXPECT_EQ(messageLines(), std::vector<std::string>{asc()});
    }
}

// June 2003 has index 5 and returns every 12 periods: 17 and 29 are in the 30 observations, while
// 41 and 53 lie past them and become future indices 11 and 23.
TEST_F(GeneratorTest, ASeasonalPulseRepeatsEveryYearIntoTheFuture) {
    AscFile file;
    file.forecasts = 24;
    file.series = {outputSeries("SALES", 30)};
    const auto result = generate(file, selectionsText({{BPSeaonality, "12"}, {MajorPeriod, "2003"}, {MinorPeriod, "1"},
                                                       {SPStartYear, "2003"}, {SPStartPeriod, "6"}}));
    ASSERT_TRUE(result.written);
    const ReadSeries s = seriesNamed(readBack(), "IIS00006SALES");
    EXPECT_EQ(onesAt(s.history), (std::vector<int>{5, 17, 29}));
    EXPECT_EQ(onesAt(s.future), (std::vector<int>{11, 23}));
}

// The names follow the order level, pulse, seasonal pulse, trend, whatever their dates. January
// 2004 is period 12 + 1 = 13, hence IIT00013SALES.
TEST_F(GeneratorTest, AllFourInterventionsComeInTheirOrderAheadOfTheOutput) {
    AscFile file;
    file.forecasts = 4;
    file.series = {{"X", 1, std::vector<double>(20, 2.0), {7, 7, 7, 7}}, outputSeries("sales", 20)};
    // The header count must match X's four future values, and it equals the horizon here, so old
    // and new series have futures of one length.
    file.futureValues = 4;
    const auto result = generate(file, selectionsText({{BPSeaonality, "12"}, {MajorPeriod, "2003"}, {MinorPeriod, "1"},
                                                       {LevelStartYear, "2003"}, {LevelStartPeriod, "2"}, {LevelEndYear, "2003"}, {LevelEndPeriod, "3"},
                                                       {PulseStartYear, "2003"}, {PulseStartPeriod, "4"},
                                                       {SPStartYear, "2003"}, {SPStartPeriod, "5"},
                                                       {TrendStartYear, "2004"}, {TrendStartPeriod, "1"}, {TrendEndYear, "2004"}, {TrendEndPeriod, "2"}}));
    ASSERT_TRUE(result.written);
    const auto set = readBack();
    EXPECT_EQ(set.names, (QStringList{"X", "IIL00002SALES", "IIP00004SALES", "IIS00005SALES", "IIT00013SALES", "sales"}));
    // The input's own future values stay with it.
    EXPECT_EQ(seriesNamed(set, "X").future, (std::vector<double>{7, 7, 7, 7}));
    EXPECT_EQ(onesAt(seriesNamed(set, "IIS00005SALES").history), (std::vector<int>{4, 16}));
}

// With one period a year, the period is the year's distance from 1990 plus one: 1993 is 4 and 1996
// is 7. Six observations leave period 7 as the first future value, so the level's future is 1, 0.
TEST_F(GeneratorTest, AnnualDataCountYearsOnly) {
    AscFile file;
    file.seasonality = 1;
    file.beginYear = 1990;
    file.beginPeriod = 1;
    file.forecasts = 2;
    file.series = {outputSeries("GDP", 6)};
    const auto result = generate(file, selectionsText({{BPSeaonality, "1"}, {MajorPeriod, "1990"}, {MinorPeriod, "1"},
                                                       {LevelStartYear, "1993"}, {LevelStartPeriod, "1"}, {LevelEndYear, "1996"}, {LevelEndPeriod, "1"},
                                                       {SPStartYear, "1994"}, {SPStartPeriod, "1"}}));
    ASSERT_TRUE(result.written);
    const auto set = readBack();
    EXPECT_EQ(seriesNamed(set, "IIL00004GDP").history, (std::vector<double>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(seriesNamed(set, "IIL00004GDP").future, (std::vector<double>{1, 0}));
    // With one period a year the seasonal pulse is 1 from its start on.
    EXPECT_EQ(seriesNamed(set, "IIS00005GDP").history, (std::vector<double>{0, 0, 0, 0, 1, 1}));
}

}  // namespace
}  // namespace vxtest
