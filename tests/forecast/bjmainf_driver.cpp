// The forecasting driver around the stage: retained values, stored input
// models, the interval model's pulse effect and the sparse-data placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/makefdat.h"
#include "engine/forecast/bjfor.h"
#include "engine/forecast/bjmainf.h"
#include "engine/forecast/model_statistics.h"
#include "engine/forecast/sparse_forecasts.h"
#include "engine/identify/work_space.h"
#include "engine/model/final_stage.h"
#include "engine/model/model_building_state.h"
#include "tests/forecast/fore_fixture.h"

namespace {

using namespace tamberly;
using vxtest::present;
using vxtest::rawLines;

constexpr int kPro = 81;

class Driver : public vxtest::ForecastModel {
protected:
    void run() {
        ASSERT_TRUE(io::open(kPro, "VX50PRO.123"));
        BJMAINF(0, kPro);
        io::close(kPro);
    }
    // A constant-only model of six observations.
    void constantModel(double constant, int nf) {
        dataSet({"SALES"}, 6, 12, 2020, 1);
        values(1, {5, 6, 4, 5, 6, 4});
        vxtest::setSeriesModel(1, {}, {}, {});
        MODTAB.ICONST = 1;
        MODTAB.CONST = constant;
        setForecastCount(nf);
    }
};

TEST_F(Driver, RetainedValuesGoToTheStagesFiles) {
    constantModel(5.0, 3);
    SER.ISERNO(1) = 1;
    WDS.ISNU = 2;
    vxtest::writeFile("DATARET.RET", "7.5\n8.25\n");
    run();
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(rawLines("TEMP4.ZMT"), (vxtest::Lines{" 7.5", " 8.25"}));
    EXPECT_EQ(rawLines("TEMP.ZMT"), rawLines("TEMP4.ZMT"));
    EXPECT_EQ(forecast(1), 5.0);
}

// Which result files a run of the driver leaves, and the plot in the report.
TEST_F(Driver, FilesFollowTheRunsSwitches) {
    const struct {
        const char* what;
        int retained, passSwitch, simfore;
        bool csv, lightModel;
    } cases[] = {
        {"plain run", 0, 0, 0, true, true},
        {"retained values", 2, 0, 0, true, false},
        {"model-building pass", 0, 1, 0, false, false},
        {"SIMFORE.ZMT", 0, 0, 1, true, false},
    };
    for (const auto& c : cases) {
        for (const char* f : {"SALES.CSV", "VELXLITE.VXL", "REPORT.TXT", "DATARET.RET"}) std::remove(f);
        constantModel(5.0, 3);
        SER.ISERNO(1) = 1;
        WDS.ISNU = c.retained;
        if (c.retained > 0) vxtest::writeFile("DATARET.RET", "7.5\n8.25\n");
        MBS.IMBSW1 = c.passSwitch;
        TRG.ITRIGGER(TRIG_SIMFORE) = c.simfore;
        ASSERT_TRUE(io::open(63, "REPORT.TXT"));
        FSV.LUOUT = 63;
        run();
        io::close(63);
        ASSERT_EQ(IRETC, RC_OK) << c.what;
        EXPECT_EQ(present("SALES.CSV"), c.csv) << c.what;
        EXPECT_EQ(present("VELXLITE.VXL"), c.lightModel) << c.what;
        const vxtest::Lines report = rawLines("REPORT.TXT");
        // After the forecast table of the stage.
        const char* plot = " PLOT OF THE OBSERVED (ACTUAL) & THE FORECAST SERIES";
        const bool plotted = std::find(report.begin(), report.end(), plot) != report.end();
        EXPECT_EQ(plotted, c.passSwitch == 0) << c.what;
    }
}

// Without estimation the stage reports the fit: a constant-only model fits
// every observation with its constant.
TEST_F(Driver, WithoutEstimationTheStageReportsTheFit) {
    constantModel(5.0, 2);
    OPT.OPTINT(opt::ESTIMATION) = 0;
    run();
    ASSERT_EQ(IRETC, RC_OK);
    for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(FNS.FITV(static_cast<std::size_t>(i)), 5.0) << "observation " << i;
    EXPECT_EQ(MST.NRES, 6);
}

// The input's model stored by an earlier pass is found by its name and
// forecasts the input: x(t) = 1 + 0.5 x(t-1).
TEST_F(Driver, AStoredInputModelIsFoundByItsName) {
    dataSet({"DEMAND", "SALES"}, 8, 1, 2000, 0);
    const std::vector<double> x{2, 2.5, 1.5, 2, 3, 2.5, 2, 1};
    std::vector<double> y;
    for (double v : x) y.push_back(0.8 * v);
    values(1, x);
    values(2, y);
    vxtest::setSeriesModel(1, {}, {{{0}, {0.8}}}, {});
    vxtest::setSeriesModel(2, {}, {}, {});
    OPT.OPTINT(opt::FORECASTING) = 1;
    const std::string model = "     1\n  0.1000D+01\n  0.1000D+01  0.0000D+00\n     1     0     0\n     1\n     1\n"
                              "  0.5000D+00\n";
    vxtest::writeFile("PW001.123", "OTHER\n     0\n  0.1000D+01  0.0000D+00\n     0     0     0\n");
    vxtest::writeFile("PW002.123", "DEMAND\n" + model);
    setForecastCount(3);
    run();
    ASSERT_EQ(IRETC, RC_OK);
    double v = 1.0;
    for (int h = 1; h <= 3; ++h) {
        v = 1.0 + 0.5 * v;
        EXPECT_NEAR(SER.XVAL(static_cast<std::size_t>(8 + h), 1), v, 1e-12) << "lead " << h;
        EXPECT_NEAR(forecast(h), 0.8 * v, 1e-12) << "lead " << h;
    }
}

TEST_F(Driver, AnIntervalModelAddsTheAveragePulseEffect) {
    dataSet({"INTERVAL", "I~P00004", "SIZES"}, 8, 1, 2000, 0);
    values(1, {3, 3, 3, 3, 3, 3, 3, 3});
    values(2, {0, 0, 0, 1, 0, 0, 0, 0});
    values(3, {4, 4, 4, 6, 4, 4, 4, 4});
    SER.ITYP(1) = SER.ITYP(2) = TYPE_SUPPLIED;
    vxtest::setSeriesModel(1, {}, {{{0}, {0.0}}}, {});
    vxtest::setSeriesModel(2, {}, {{{0}, {2.0}}}, {});
    vxtest::setSeriesModel(3, {}, {}, {});
    MODTAB.ICONST = 1;
    MODTAB.CONST = 4.0;
    setForecastCount(2);
    ASSERT_TRUE(io::open(63, "REPORT.TXT"));
    FSV.LUOUT = 63;
    const ForecastWorkAreas a = forecastWorkAreas(3, 2);
    double* rws = &WKS.RWS(1);
    int nf = 2;
    BJFOR(0, kPro, nf, rws + a.start[0], rws + a.start[1], rws + a.start[2], rws + a.start[3], rws + a.start[4],
          rws + a.start[5], rws + a.start[6]);
    io::close(63);
    ASSERT_EQ(IRETC, RC_OK);
    // c = 2.0 / 8: the pulse's coefficient over the observations.
    EXPECT_DOUBLE_EQ(forecast(1), 4.25);
    EXPECT_DOUBLE_EQ(forecast(2), 4.25);
    EXPECT_DOUBLE_EQ(rws[a.start[5]], 4.25);
    const vxtest::Lines report = rawLines("REPORT.TXT");
    // Framed by blank lines, after the inputs' tables and before the output's.
    const auto line = std::find(report.begin(), report.end(),
                                " A CONSTANT WAS ADDED TO REFLECT THE AVERAGE EFFECT OF PULSES=     0.250");
    ASSERT_NE(line, report.end());
    ASSERT_TRUE(line != report.begin() && line + 1 != report.end());
    EXPECT_EQ(*(line - 1), "");
    EXPECT_EQ(*(line + 1), "");
    EXPECT_NE(std::find(report.begin(), line, text::fixed(" INTERVAL", 23)), line);
}

// Sparse data: the size forecast placed at every I-th lead after the last
// demand (L periods ago), I the first interval forecast.
class SparsePlacement : public vxtest::ForecastModel {
protected:
    // data: the series as the caller gave it (kept in FAST.SPA); interval
    // and size: the stage's first interval forecast and the size forecasts.
    std::vector<double> place(const std::vector<double>& data, double interval, double size, int integer) {
        const int nob = static_cast<int>(data.size()), nf = 6;
        dataSet({"SALES"}, nob, 1, 2000, 0);
        values(1, data);
        copyValuesToRaw();
        MAKEFDAT(1);
        std::rename("FAST.DAT", "FAST.SPA");
        dataSet({"INTERVAL"}, 4, 1, 2000, 0);
        SER.XVAL(5, 1) = interval;
        setForecastCount(nf);
        OPT.OPTINT(opt::INTEGER_FORECASTS) = integer;
        std::fill(FDR.FCSTSV.begin(), FDR.FCSTSV.begin() + nf, size);
        std::vector<double> low(nf), up(nf);
        placeSparseForecasts(low.data(), up.data());
        EXPECT_EQ(IRETC, RC_OK);
        std::vector<double> out;
        for (int h = 1; h <= nf; ++h) out.push_back(forecast(h));
        return out;
    }
};

TEST_F(SparsePlacement, ForecastsSitEveryIntervalAfterTheLastDemand) {
    const struct {
        std::vector<double> data;
        double interval, size;
        int integer;
        std::vector<double> expected;
    } cases[] = {
        // constant sizes: the size itself, L = 0, I = 3
        {{0, 0, 5, 0, 0, 5}, 3.2, 1.7, 0, {0, 0, 5, 0, 0, 5}},
        // sizes vary: size x I, rounded with integer forecasts; L = 2, I = 2
        {{0, 4, 0, 6, 0, 0}, 2.0, 2.6, 1, {0, 5, 0, 5, 0, 5}},
        {{0, 4, 0, 6, 0, 0}, 2.0, 2.6, 0, {0, 5.2, 0, 5.2, 0, 5.2}},
        // an interval that rounds to 0 places every lead
        {{0, 4, 0, 6, 0, 0}, 0.2, 2.5, 0, {2.5, 2.5, 2.5, 2.5, 2.5, 2.5}},
    };
    for (const auto& c : cases) {
        const std::vector<double> got = place(c.data, c.interval, c.size, c.integer);
        for (std::size_t h = 0; h < got.size(); ++h)
            EXPECT_NEAR(got[h], c.expected[h], 1e-12) << "lead " << h + 1 << " interval " << c.interval;
    }
}

// Sparse data in another form: every forecast is the mean of the data as given.
TEST_F(SparsePlacement, OtherFormsForecastTheMean) {
    dataSet({"SALES"}, 6, 1, 2000, 0);
    values(1, {0, 4, 0, 6, 0, 2});
    copyValuesToRaw();
    MAKEFDAT(1);
    std::rename("FAST.DAT", "FAST.SPA");
    dataSet({"SIZES"}, 4, 1, 2000, 0);
    setForecastCount(3);
    std::vector<double> low(3), up(3);
    placeSparseForecasts(low.data(), up.data());
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(SER.NOB, 6);
    for (int h = 1; h <= 3; ++h) EXPECT_DOUBLE_EQ(forecast(h), 2.0) << "lead " << h;
    EXPECT_DOUBLE_EQ(MODTAB.CONST, 2.0);
}

// The mean interval leaves out the periods of detected interventions.
TEST_F(SparsePlacement, MeanIntervalSkipsTheInterventionsPeriods) {
    dataSet({"INTERVAL", "I~P00005", "SIZES"}, 5, 1, 2000, 0);
    values(1, {3, 2, 4.4, 3, 10});
    setForecastCount(2);
    ASSERT_TRUE(io::open(kPro, "VX50PRO.123"));
    writeMeanInterval(kPro);
    io::close(kPro);
    EXPECT_EQ(rawLines("VX50PRO.123"), (vxtest::Lines{"INTERVAL", " 3", " 3"}));
}

TEST_F(SparsePlacement, MissingGivenDataIsASparseProblem) {
    dataSet({"INTERVAL"}, 4, 1, 2000, 0);
    setForecastCount(2);
    std::vector<double> low(2), up(2);
    placeSparseForecasts(low.data(), up.data());
    EXPECT_EQ(IRETC, RC_SPARSE_PROBLEM);
}

}  // namespace
