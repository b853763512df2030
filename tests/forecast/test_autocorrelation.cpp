// The autocorrelation table with its Ljung-Box statistics against R, the
// autocorrelation file <stem>.ACF, and the ACF bar charts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/forecast/report_printers.h"
#include "engine/forecast/template_table.h"
#include "tests/forecast/forecast_state.h"

using namespace tamberly;
using vxtest::Lines;
using vxtest::fixtureLines;
using vxtest::present;
using vxtest::rawLines;

namespace {

// Prints the autocorrelation table with PRTUSS and the bar charts with PRTPLT, then compares the
// lines they write with fixture values, heading templates and exact column positions. The fixture
// loads the statistics and opens REPORT.TXT on the unit that FSV.LUOUT names; table() prints into
// it, and report() closes that unit and returns the lines. A test therefore calls report() after
// its last print. The .ACF file and RESIDACF.TXT are read directly.
constexpr int kReportUnit = 63;
constexpr int kLags = 12;

class Autocorrelations : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        MAKEBJ1A();
        dataSet({"WHITE_NOISE"}, 60, 12, 2020, 1);
        for (const auto& row : vxtest::fixtureTable("ljung_box.txt")) {
            acf_.push_back(row[1]);
            se_.push_back(row[2]);
            pacf_.push_back(row[3]);
            q_.push_back(row[4]);
            p_.push_back(row[5]);
        }
        // Mode 2 is below 4, so the .ACF file survives the print.
        ENT.IMODE = 2;
        io::open(kReportUnit, "REPORT.TXT");
        FSV.LUOUT = kReportUnit;
    }
    Lines report() {
        io::close(kReportUnit);
        return rawLines("REPORT.TXT");
    }
    // The default of 3 parameters is what leaves the first three lags without a probability.
    void table(int npar = 3) { PRTUSS(1, acf_.data(), se_.data(), pacf_.data(), kLags, 60, npar); }
    std::vector<double> acf_, se_, pacf_, q_, p_;
};

// Columns count from 1 and both ends belong to the field: 7 to 9 is substr(6, 3). Leading blanks
// are skipped, but a field without a number, such as NA, makes std::stod throw.
double field(const std::string& line, int first, int last) {
    return std::stod(line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
}

TEST_F(Autocorrelations, LjungBoxStatisticsMatchR) {
    table();
    const Lines lines = report();
    ASSERT_EQ(lines.size(), 4u + kLags + 3);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(lines[static_cast<std::size_t>(n)], RPT.TPLTAB(static_cast<std::size_t>(102 + n)).substr(0, 80));
    for (int h = 1; h <= kLags; ++h) {
        // Four heading lines come first, so lag 1 is at index 4.
        const std::string& row = lines[static_cast<std::size_t>(3 + h)];
        const auto i = static_cast<std::size_t>(h - 1);
        EXPECT_EQ(field(row, 7, 9), h);
        // Tolerances in this loop are half a unit of the last printed decimal, here 0.0005 for
        // three decimals.
        EXPECT_NEAR(field(row, 11, 17), acf_[i], 0.0005 + 1e-9);
        EXPECT_NEAR(field(row, 19, 25), se_[i], 0.0005 + 1e-9);
        EXPECT_NEAR(field(row, 27, 33), acf_[i] / se_[i], 0.005 + 1e-9);
        EXPECT_NEAR(field(row, 34, 42), q_[i], 0.05 + 1e-6) << h;
        // The Ljung-Box degrees of freedom are the lag less the 3 parameters, so lag 4 is the
        // first with any.
        if (h <= 3) EXPECT_EQ(row.substr(42, 7), "  NA   ") << h;
        else EXPECT_NEAR(field(row, 43, 49), p_[i], 0.00005 + 1e-6) << h;
        EXPECT_NEAR(field(row, 51, 57), pacf_[i], 0.0005 + 1e-9);
        EXPECT_NEAR(field(row, 59, 65), 1 / std::sqrt(60.0), 0.0005);
        // The ratio to the standard error 1/sqrt(60), written as a product.
        EXPECT_NEAR(field(row, 67, 73), pacf_[i] * std::sqrt(60.0), 0.005 + 1e-9);
    }
    EXPECT_EQ(lines[4 + kLags], std::string(80, ' '));
    EXPECT_EQ(lines[5 + kLags], "");
}

// The file the workbench's autocorrelation graph reads: the critical value
// from column 25 of a header, each value from column 13 and its standard
// error from column 38 (25 columns each).
TEST_F(Autocorrelations, AutocorrelationFileKeepsEveryValue) {
    table();
    const Lines lines = rawLines("WHITE_NOISE.ACF");
    // Two blocks of a header and 12 lags: autocorrelations at indexes 1 to 12, partial ones at 14
    // to 25.
    ASSERT_EQ(lines.size(), 2u * kLags + 2);
    EXPECT_EQ(lines[0], "          12          95    1.9600");
    EXPECT_EQ(lines[1 + kLags], lines[0]);
    for (int h = 1; h <= kLags; ++h) {
        const auto i = static_cast<std::size_t>(h - 1);
        const std::string& a = lines[static_cast<std::size_t>(h)];
        const std::string& p = lines[static_cast<std::size_t>(h + 1 + kLags)];
        ASSERT_EQ(a.size(), 62u);
        EXPECT_EQ(field(a, 1, 12), h);
        // Compared without a tolerance, since 25 columns hold enough digits to read the same
        // double back.
        EXPECT_EQ(field(a, 13, 37), acf_[i]);
        EXPECT_EQ(field(a, 38, 62), se_[i]);
        EXPECT_EQ(field(p, 1, 12), h);
        EXPECT_EQ(field(p, 13, 37), pacf_[i]);
        EXPECT_EQ(field(p, 38, 62), 1 / std::sqrt(60.0));
    }
}

TEST_F(Autocorrelations, FileLastsOnlyOutsideTheBatchModes) {
    // The order matters: mode 3 leaves a file, so its absence after mode 4 shows that the old one
    // was removed too.
    for (int mode : {2, 3, 4, 5}) {
        ENT.IMODE = mode;
        table();
        EXPECT_EQ(present("WHITE_NOISE.ACF"), mode < 4) << mode;
    }
}

TEST_F(Autocorrelations, NothingWhileTheModelBuildingPassRuns) {
    MBS.IMBSW1 = 1;
    table();
    EXPECT_TRUE(report().empty());
    EXPECT_FALSE(present("WHITE_NOISE.ACF"));
}

TEST_F(Autocorrelations, LagsBeyondTheEffectiveObservationsShowOnlyTheLag) {
    PRTUSS(0, acf_.data(), se_.data(), pacf_.data(), 4, 3, 0);
    const Lines lines = report();
    // With 3 effective observations lag 3 is already blank after its number, while lag 2 still has
    // values.
    EXPECT_EQ(lines[4 + 2].substr(0, 9), "        3");
    EXPECT_EQ(lines[4 + 2].substr(9), std::string(71, ' '));
    EXPECT_NE(lines[4 + 1].substr(9), std::string(71, ' '));
}

// The bar charts: rows of RESIDACF.TXT against gfortran's, and every lag
// row copied into the report.
TEST_F(Autocorrelations, BarChartRowsAndTheirCopy) {
    SER.NOB = 50;
    // The zero standard error at lag 2 allows no ratio, which the chart shows as NA at listing
    // index 8.
    const std::vector<double> acf = {0.1, -0.3, 0.45}, se = {0.1234, 0.0, 0.1234}, pacf = {0.2, 0.05, -0.2345};
    PRTPLT(1, 0, 0, 1.96, 3, acf.data(), se.data(), pacf.data());
    const Lines listing = rawLines("RESIDACF.TXT");
    ASSERT_EQ(listing.size(), 7u + 3 + 3);
    EXPECT_EQ(listing[2], "  AUTOCORRELATION FUNCTION (ACF)            PARTIAL ACF");
    EXPECT_EQ(listing[5], RPT.TPLTAB(118).substr(0, 80));
    EXPECT_EQ(listing[9], fixtureLines("details_rows.txt")[2]);
    EXPECT_EQ(listing[8].substr(12, 6), "NA    ");
    const Lines lines = report();
    ASSERT_EQ(lines.size(), 7u + 3 + 2);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(lines[i], text::fixed(listing[i], 80)) << i;
    // The charts go to a file of their own, and the report's unit must be the current one again
    // afterwards.
    EXPECT_EQ(FSV.LUOUT, kReportUnit);
}

TEST_F(Autocorrelations, BarChartsAreQuietWhenAsked) {
    const std::vector<double> v = {0.1};
    // Slot 0 stands for the third way to silence the charts, the file KITCHSNK.LST. It comes last
    // because the file would stay on disk and hide whether a trigger works by itself.
    for (int slot : {TRIG_ROLLING, TRIG_MUTE, 0}) {
        TRG = TriggerArea{};
        if (slot) TRG.ITRIGGER(static_cast<std::size_t>(slot)) = 1;
        else vxtest::writeFile("KITCHSNK.LST", "");
        PRTPLT(1, 0, 0, 1.96, 1, v.data(), v.data(), v.data());
        EXPECT_FALSE(present("RESIDACF.TXT")) << slot;
    }
    EXPECT_TRUE(report().empty());
}

}  // namespace
