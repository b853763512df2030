// The line plot and the histogram of the reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/forecast/histogram.h"
#include "engine/forecast/report_plots.h"
#include "tests/forecast/forecast_state.h"

using namespace tamberly;
using vxtest::Lines;
using vxtest::fixtureLines;
using vxtest::present;
using vxtest::rawLines;

namespace {

constexpr int kReportUnit = 63;

class ReportPlots : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        dataSet({"SALES"}, 3, 12, 2023, 1);
        io::open(kReportUnit, "REPORT.TXT");
    }
    Lines report(int unit = kReportUnit, const char* name = "REPORT.TXT") {
        io::close(unit);
        return rawLines(name);
    }
    // Plots x with the forecasts fc from row ifst (0: none, fc then holds
    // the flat-plot level) into a buffer of linw characters.
    Lines plot(const std::vector<double>& x, const std::vector<double>& fc, int ifst, int kind = 1, int linw = 100) {
        const std::string names[] = {"SALES"};
        double ymin = 0, ymax = 0;
        std::string pline(200, ' ');
        int ipout = 9;
        PLTLINA(kind, x.data(), static_cast<int>(x.size()), 1, static_cast<int>(x.size()), 1, 0, ymin, ymax, names, 5,
                kReportUnit, pline, linw, ipout, ifst, ifst > 0 ? static_cast<int>(fc.size()) : 0, fc.data(), nullptr,
                nullptr, 1, 0);
        EXPECT_EQ(ipout, 0);
        bounds_ = {ymin, ymax};
        return report(kind == PLOT_BEFORE_INTERVENTIONS ? LU_DETAILS : kReportUnit,
                      kind == PLOT_BEFORE_INTERVENTIONS ? "DETAILS.HTM" : "REPORT.TXT");
    }
    static std::string at(std::initializer_list<std::pair<int, std::string>> parts, int width = 79) {
        std::string line(static_cast<std::size_t>(width), ' ');
        for (const auto& [column, text] : parts) line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
        return line;
    }
    std::pair<double, double> bounds_;
};

const std::string kSpacing(81, ' ');
const std::string kPlus(56, '+');

TEST_F(ReportPlots, FlatSeriesIsPlottedAroundItsLevel) {
    const Lines lines = plot({5, 5, 5}, {5}, 0);
    EXPECT_EQ(bounds_, (std::pair<double, double>{2.5, 7.5}));
    Lines expected = {at({{10, "A"}, {12, "="}, {14, "SALES"}}), kSpacing,
                      at({{6, " 2.5000    "}, {55, " 7.5000    "}}), at({{1, "  DATE  "}, {10, kPlus}})};
    for (const char* label : {"2023/  1", "2023/  2", "2023/  3"})
        expected.push_back(at({{1, label}, {37, "A"}, {67, " 5.0000    "}}));
    expected.push_back(at({{10, kPlus}}));
    for (int i = 0; i < 7; ++i) expected.push_back(kSpacing);
    EXPECT_EQ(lines, expected);
}

TEST_F(ReportPlots, NegativeFlatSeriesStillGetsItsSymbol) {
    const Lines lines = plot({-5, -5}, {-5}, 0);
    EXPECT_EQ(bounds_, (std::pair<double, double>{-7.5, -2.5}));
    EXPECT_EQ(lines[4][36], 'A');
}

TEST_F(ReportPlots, ForecastRowsFollowTheObservations) {
    const Lines lines = plot({1, 3}, {2, 4}, 3);
    EXPECT_EQ(lines[1], at({{10, "F"}, {12, "="}, {14, "FORECASTS"}}));
    EXPECT_EQ(lines[5], at({{1, "2023/  1"}, {10, "A"}, {67, " 1.0000    "}}));
    EXPECT_EQ(lines[6], at({{1, "2023/  2"}, {47, "A"}, {67, " 3.0000    "}}));
    EXPECT_EQ(lines[7], at({{1, "2023/  3"}, {28, "F"}, {67, " 2.0000    "}}));
    EXPECT_EQ(lines[8], at({{1, "2023/  4"}, {65, "F"}, {67, " 4.0000    "}}));
    EXPECT_EQ(lines[9], at({{10, kPlus}}));
}

TEST_F(ReportPlots, NarrowBufferOrTooFewRowsGiveNoPlot) {
    EXPECT_TRUE(plot({1, 2}, {1}, 0, 1, 78).empty());
    io::open(kReportUnit, "REPORT.TXT");
    EXPECT_FALSE(plot({1, 2}, {1}, 0, 1, 79).empty());
    std::remove("REPORT.TXT");
    io::open(kReportUnit, "REPORT.TXT");
    EXPECT_TRUE(plot({1}, {1}, 0).empty());
}

TEST_F(ReportPlots, RowLabels) {
    struct Case {
        int nper, year, period, iday0, ndrop, keep1, kind;
        const char* first;
    };
    // Annual data; dated data from 15 March 2004 (IDAY0 the serial of the
    // day before); dated data in 1999. Then the data in use from
    // observation 4 after a trim, in a plot of the series and in one of the
    // residuals: monthly from 2023/1, and dated with one day dropped too.
    const Case cases[] = {
        {1, 2004, 0, -1, 0, 1, 1, "2004    "},
        {7, 1, 1, 38060, 0, 1, 1, "03/15/04"},
        {7, 1, 1, 36230, 0, 1, 1, "03/12/**"},
        {12, 2023, 1, -1, 0, 4, 1, "2023/  4"},
        {12, 2023, 1, -1, 0, 4, PLOT_RESIDUALS, "2023/  4"},
        {7, 1, 1, 38060, 1, 4, 1, "03/19/04"},
    };
    for (const Case& c : cases) {
        SER.NPER = c.nper;
        SER.IYEAR0 = c.year;
        SER.IPER0 = c.period;
        DSN.IDAY0 = c.iday0;
        FIN.NDROP = c.ndrop;
        MLP.IOBSBEG = c.keep1;
        io::open(kReportUnit, "REPORT.TXT");
        const Lines lines = plot({1, 2}, {1}, 0, c.kind);
        const auto axis = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("  DATE"); });
        ASSERT_LT(axis + 1, lines.end());
        EXPECT_EQ((axis + 1)->substr(0, 8), c.first) << c.iday0 << " " << c.keep1;
    }
}

TEST_F(ReportPlots, PlotBeforeInterventionDetectionGoesToTheDetailsReport) {
    io::open(LU_DETAILS, "DETAILS.HTM");
    const Lines lines = plot({1, 2}, {1}, 0, PLOT_BEFORE_INTERVENTIONS);
    EXPECT_TRUE(report().empty());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], kSpacing);
    EXPECT_EQ(lines[2], at({{1, "  DATE  "}, {10, "++++"}, {14, " PRIOR TO INTERVENTION DETECTION"}}));
}

TEST_F(ReportPlots, NoPlotWhileRolling) {
    TRG.ITRIGGER(TRIG_ROLLING) = 1;
    EXPECT_TRUE(plot({1, 2}, {1}, 0).empty());
}

class Histograms : public ReportPlots {};

TEST_F(Histograms, ThreeValuesMatchTheFortranHistogram) {
    const double x[] = {1, 2, 10};
    double mean = 0;
    HIST(HIST_DEPENDENT, x, 3, kReportUnit, 0, mean);
    EXPECT_DOUBLE_EQ(mean, 13.0 / 3);
    Lines expected = fixtureLines("histogram_1_2_10.txt");
    EXPECT_EQ(report(), expected);
    expected[5].pop_back();
    EXPECT_EQ(rawLines("BEGHIST.TXT"), expected);
}

TEST_F(Histograms, EqualValuesLeaveAnEmptyFileAndNoValuesNoFile) {
    const double x[] = {4, 4, 4};
    double mean = -1;
    HIST(HIST_RESIDUALS, x, 3, kReportUnit, 0, mean);
    EXPECT_TRUE(present("ENDHIST.TXT"));
    EXPECT_TRUE(rawLines("ENDHIST.TXT").empty());
    HIST(HIST_SIMULATED, x, 0, kReportUnit, 0, mean);
    EXPECT_FALSE(present("SIMHIST.TXT"));
    EXPECT_TRUE(report().empty());
    EXPECT_EQ(mean, -1);
}

// Bins narrower than the step that marks a lower bound: the lower bounds
// stay at or below the upper ones.
TEST_F(Histograms, NarrowBinsKeepTheirBoundsInOrder) {
    const double x[] = {0, 0.001, 0.002, 0.003};
    double mean = 0;
    HIST(HIST_RESIDUALS, x, 4, kReportUnit, 0, mean);
    const Lines lines = rawLines("ENDHIST.TXT");
    ASSERT_EQ(lines.size(), 29u);
    for (int g = 0; g < 11; ++g) {
        const std::string& row = lines[8 + static_cast<std::size_t>(g)];
        EXPECT_LE(std::stod(row.substr(0, 13)), std::stod(row.substr(15, 13))) << row;
    }
}

}  // namespace
