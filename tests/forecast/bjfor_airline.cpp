// The forecasting stage and driver on the airline model with fixed
// coefficients on log(AirPassengers), against R (tests/fixtures/fore).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <numeric>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/units.h"
#include "engine/forecast/bjfor.h"
#include "engine/forecast/bjmainf.h"
#include "engine/forecast/lite.h"
#include "engine/identify/work_space.h"
#include "tests/forecast/fore_fixture.h"
#include "tests/support/run_folder.h"

namespace {

using namespace tamberly;
using vxtest::foreColumn;

constexpr int kPro = 81;

class AirlineForecasts : public vxtest::ForecastModel {
protected:
    // (1-B)(1-B^12) log y = (1-0.4B)(1-0.6B^12) a on the first nob months.
    void airline(int nob, int nf) {
        std::vector<double> y = foreColumn("airpassengers.csv", 1);
        y.resize(static_cast<std::size_t>(nob));
        for (double& v : y) v = std::log(v);
        dataSet({"PASSENGERS"}, nob, 12, 1949, 1);
        values(1, y);
        vxtest::setSeriesModel(1, {}, {{{1}, {0.4}}, {{12}, {0.6}}}, {1, 12}, 0.0);
        setForecastCount(nf);
        ASSERT_TRUE(io::open(kPro, "VX50PRO.123"));
        BJMAINF(0, kPro);
        ASSERT_EQ(IRETC, 0);
    }
};

TEST_F(AirlineForecasts, PointForecastsAreTheConditionalRecursionAndTheirExponential) {
    airline(144, 24);
    const std::vector<double> conditional = foreColumn("airline-conditional-forecasts.csv", 1);
    const std::vector<double> predicted = foreColumn("airline-fixed-forecasts.csv", 1);
    ASSERT_EQ(conditional.size(), 24u);
    for (int h = 1; h <= 24; ++h) {
        const double engine = std::log(forecast(h));
        // The forecasts on the log scale are R's model run on from R's own
        // conditional residuals; the back-transform is the plain exponential.
        EXPECT_NEAR(engine, conditional[static_cast<std::size_t>(h - 1)], 1e-9) << "lead " << h;
        // predict() starts from the exact state, which moves them by less than 1e-3.
        EXPECT_NEAR(engine, predicted[static_cast<std::size_t>(h - 1)], 1e-3) << "lead " << h;
    }
    // The observations are back on their own scale.
    EXPECT_NEAR(SER.XVAL(1, 1), 112.0, 1e-9);
    EXPECT_NEAR(SER.XVAL(144, 1), 432.0, 1e-9);
}

TEST_F(AirlineForecasts, PsiWeightsGiveRsStandardErrors) {
    airline(144, 24);
    const double* psi = &WKS.RWS(1) + forecastWorkAreas(1, 24).start[2];
    const std::vector<double> se = foreColumn("airline-fixed-forecasts.csv", 2);
    std::ifstream in(vxtest::fixture("fore/airline-fixed-sigma2.txt"));
    double sigma2 = 0;
    in >> sigma2;
    double sum = 0;
    for (int h = 1; h <= 24; ++h) {
        sum += psi[h - 1] * psi[h - 1];
        EXPECT_NEAR(std::sqrt(sigma2 * sum), se[static_cast<std::size_t>(h - 1)], 1e-6) << "lead " << h;
    }
    EXPECT_EQ(psi[0], 1.0);
}

TEST_F(AirlineForecasts, WithoutAConfidenceLevelEachLimitIsItsForecast) {
    airline(144, 24);
    const ForecastWorkAreas a = forecastWorkAreas(1, 24);
    for (int h = 1; h <= 24; ++h) {
        EXPECT_DOUBLE_EQ(WKS.RWS(static_cast<std::size_t>(a.start[5] + h)), forecast(h));
        EXPECT_DOUBLE_EQ(WKS.RWS(static_cast<std::size_t>(a.start[6] + h)), forecast(h));
    }
}

TEST_F(AirlineForecasts, TheLightModelReforecastsTheEngine) {
    airline(144, 24);
    const lightmodel::Model m = vxtest::readLightModel();
    EXPECT_EQ(m.LAMBDA, 0.0);
    EXPECT_EQ(m.NF, 24);
    const std::vector<double> light = vxtest::lightForecasts(m);
    ASSERT_EQ(light.size(), 24u);
    for (int h = 1; h <= 24; ++h)
        EXPECT_NEAR(std::exp(light[static_cast<std::size_t>(h - 1)]) / forecast(h), 1.0, 1e-9) << "lead " << h;
}

TEST_F(AirlineForecasts, ShortDataGetEveryLeadButNoLightModel) {
    // Ten months against a left side of 14 terms: the history file cannot
    // carry the memory, so no light model is written.
    std::ofstream("VELXLITE.VXL") << "stale\n";
    airline(10, 24);
    for (int h = 1; h <= 24; ++h) EXPECT_GT(forecast(h), 50.0) << "lead " << h;
    EXPECT_FALSE(vxtest::present("VELXLITE.VXL"));
}

// The report names the cause; the run fails rather than end without forecasts.
TEST_F(AirlineForecasts, ALayoutBeyondTheWorkSpaceIsAFailure) {
    dataSet({"PASSENGERS"}, 144, 12, 1949, 1);
    WDS.ISNU = 2000;
    setForecastCount(24);
    MAKEBJ1B();
    FSV.LUOUT = 63;
    ASSERT_TRUE(io::open(FSV.LUOUT, "DETAILS.HTM"));
    BJMAINF(0, kPro);
    EXPECT_EQ(IRETC, RC_WORK_SPACE_SMALL);
    io::close(FSV.LUOUT);
    const vxtest::Lines report = vxtest::rawLines("DETAILS.HTM");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(text::trimRight(report[0]), "NOTE -> NOT ENOUGH SPACE. PLEASE REDUCE # OF RETAINED OBS");
    EXPECT_EQ(report[0].find('#'), 40u);
}

// The run log's note names what does not fit: the retained values, or the
// series and forecasts when they alone are too many.
TEST_F(AirlineForecasts, TheRunLogSaysWhatToReduce) {
    struct Case {
        int series, retained, forecasts;
        const char* note;
    };
    for (const Case& c : {Case{1, 2000, 24, "NOTE -> NOT ENOUGH SPACE. PLEASE REDUCE  # OF RETAINED OBS"},
                          Case{150, 0, 600, "NOTE -> NOT ENOUGH SPACE FOR 150 SERIES AND 600 FORECASTS. PLEASE REDUCE "
                                            "# OF SERIES OR FORECASTS"}}) {
        std::vector<std::string> names;
        for (int k = 1; k < c.series; ++k) names.push_back("IN" + std::to_string(k));
        names.push_back("PASSENGERS");
        dataSet(names, 144, 12, 1949, 1);
        WDS.ISNU = c.retained;
        setForecastCount(c.forecasts);
        std::filesystem::remove("VELTRIX.TXT");
        IRETC = RC_OK;
        ASSERT_TRUE(io::open(LU_RUNLOG, "VELTRIX.TXT"));
        TRC.LUTRC = LU_RUNLOG;
        BJMAINF(0, kPro);
        io::close(LU_RUNLOG);
        TRC.LUTRC = 0;
        EXPECT_EQ(IRETC, RC_WORK_SPACE_SMALL) << c.series;
        const std::string log = vxtest::readFile("VELTRIX.TXT");
        EXPECT_NE(log.find(c.note), std::string::npos) << c.series << " series:\n" << log;
    }
}

}  // namespace
