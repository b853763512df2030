// The appended result files: the exceedance file EXCEED.CSV and the
// accuracy comparison file MAPECOMP.CSV.
#include <gtest/gtest.h>

#include "engine/forecast/accuracy_comparison.h"
#include "engine/forecast/exceedance_file.h"
#include "tests/forecast/forecast_state.h"

using namespace tamberly;
using vxtest::Lines;
using vxtest::present;
using vxtest::rawLines;

namespace {

class AppendedFiles : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        dataSet({"PRICE", "SALES_OF_THE_NORTH"}, 36, 12, 2020, 1);
    }
    static std::string at(std::initializer_list<std::pair<int, std::string>> parts, int width) {
        std::string line(static_cast<std::size_t>(width), ' ');
        for (const auto& [column, text] : parts) line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
        return line;
    }
};

TEST_F(AppendedFiles, ExceedanceLinesFollowTheirTitles) {
    EXCEED("SALES_OF_THE_NORTH    ", 123.456, 150, 1, "2023/  1", 95);
    EXCEED("SALES", -1234567.5, 1e12, 12, "12/31/23", 80);
    const Lines expected = {
        at({{19, " 95% FORECAST VERSUS CRITICAL VALUE"}}, 100),
        at({{1, "   NAME       ,PERIOD  , DATE,            FORECAST,                CRITICAL VALUE"}}, 100),
        at({{1, "SALES_OF_THE_N,   1 ,2023/  1,          123.4560000000,          150.0000000000"}, {100, "+"}}, 100),
        at({{1, "SALES         ,  12 ,12/31/23,     -1234567.5000000000,1000000000000.0000000000"}, {100, "+"}}, 100),
    };
    EXPECT_EQ(rawLines("EXCEED.CSV"), expected);
}

TEST_F(AppendedFiles, IntervalSeriesLeaveTheExceedanceFileAlone) {
    SER.SERNAM(1) = text::fixed("INTERVALS", NAME_LENGTH);
    EXCEED("SALES", 1, 2, 1, "2023/  1", 95);
    EXPECT_FALSE(present("EXCEED.CSV"));
}

TEST_F(AppendedFiles, AccuracyComparisonGrowsBySeries) {
    MAPECOMP(12.345, 20.5, 33.25);
    vxtest::writeFile("CURRENT.INP", "SHOP_DATA_OF_MARCH.ASC  \n");
    TRG.ITRIGGER(TRIG_CURRENT_INP) = 1;
    SER.NOB = 120;
    MAPECOMP(1.5, 99999.999, -3);
    const Lines expected = {
        at({{1, "NAME          , NOB,         MODEL    , RANDOM WALK ,   AVERAGE   ,  INPUT"}}, 80),
        at({{1, "SALES_OF_THE_N,  36,"}, {26, "   12.35"}, {39, ",   20.50"}, {53, ",   33.25"}, {67, ",ARRAY.API"}, {80, "+"}}, 80),
        at({{1, "SALES_OF_THE_N, 120,"}, {26, "    1.50"}, {39, ",********"}, {53, ",   -3.00"}, {67, ",SHOP_DATA_OF+"}}, 80),
    };
    EXPECT_EQ(rawLines("MAPECOMP.CSV"), expected);
}

TEST_F(AppendedFiles, AccuracyComparisonStartsAgainAt4000Lines) {
    std::string content;
    for (int i = 0; i < MAPECOMP_MAX_LINES; ++i) content += "OLD LINE WITH MORE THAN EIGHTY CHARACTERS ......................................... X\n";
    vxtest::writeFile("MAPECOMP.CSV", content);
    MAPECOMP(1, 2, 3);
    const Lines lines = rawLines("MAPECOMP.CSV");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 15), "SALES_OF_THE_N,");

    vxtest::writeFile("MAPECOMP.CSV", content.substr(0, content.size() / 2));
    MAPECOMP(1, 2, 3);
    const Lines kept = rawLines("MAPECOMP.CSV");
    ASSERT_EQ(kept.size(), MAPECOMP_MAX_LINES / 2 + 1u);
    EXPECT_EQ(kept[0].size(), 80u);
    EXPECT_FALSE(present("MAPECOMP.001"));
}

TEST_F(AppendedFiles, NoAccuracyComparisonUnderItsSwitches) {
    for (int slot : {TRIG_NOAUX, TRIG_AGG, TRIG_NOCSV}) {
        TRG = TriggerArea{};
        TRG.ITRIGGER(static_cast<std::size_t>(slot)) = 1;
        MAPECOMP(1, 2, 3);
        EXPECT_FALSE(present("MAPECOMP.CSV")) << slot;
    }
}

}  // namespace
