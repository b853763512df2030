// The pre-whitening pass: every stochastic input gets its own univariate
// model from the model-building loop, stored in PW<nnn>.123 and loaded as
// its pre-whitening model, while the data set, the options and the report
// switches come back as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/predoit.h"
#include "tests/model/loop_fixture.h"
#include "tests/support/output_series.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kReportUnit = 14;

std::vector<double> column(const std::string& file, int field) {
    std::ifstream in(vxtest::fixture("identify/" + file));
    std::string line;
    std::getline(in, line);
    std::vector<double> v;
    while (std::getline(in, line)) {
        std::size_t at = 0;
        for (int k = 0; k < field; ++k) at = line.find(',', at) + 1;
        v.push_back(std::stod(line.substr(at)));
    }
    return v;
}

class Prewhitening : public ::testing::Test {
protected:
    void SetUp() override {
        MAKEBJ1B();
        io::open(kReportUnit, "REPORT.TXT");
        FSV.LUOUT = kReportUnit;
        resetModelLoop();
        MLP.afterEstimation = nullptr;
        // The simulated pair: x, an AR(1) of 0.6, and y, which follows it at lags 2 and 3.
        x = column("transfer-series.csv", 1);
        const std::vector<double> y = column("transfer-series.csv", 2);
        loadSeries(y, 1, "SALES");
        const int nob = static_cast<int>(y.size());
        SER.NSERIE = SER.NSERIN = 2;
        SER.NINP = 1;
        SER.SERNAM(1) = text::fixed("PRICE", NAME_LENGTH);
        SER.SERNAM(2) = text::fixed("SALES", NAME_LENGTH);
        SER.ITYP(1) = 0;
        SER.ITYP(2) = 0;
        for (int t = 1; t <= nob; ++t) {
            SER.ZRAW(t) = SER.XVAL(t, 1) = x[static_cast<std::size_t>(t - 1)];
            SER.ZRAW(nob + t) = SER.XVAL(t, 2) = y[static_cast<std::size_t>(t - 1)];
        }
        INPMOD = InputModelTable{};
        OPT.OPTINT(30) = 0;
    }
    void TearDown() override {
        io::closeAll();
        FSV.LUOUT = 0;
        IRETC = 0;
    }
    std::vector<double> x;
    vxtest::RunFolder folder_;
};

// The input's model is the AR(1) R finds; the pass leaves the data set, the
// options and the report switches as it found them, clears the current
// equation, and deletes its report and the old model files.
TEST_F(Prewhitening, InputGetsItsOwnModelAndTheRunComesBack) {
    vxtest::writeFile("PW007.123", "stale\n");
    vxtest::writeFile("PW007.ARI", "stale\n");
    const auto optint = OPT.OPTINT;
    const auto iprsw = OPT.IPRSW;
    PREDOIT(3);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(INPMOD.NPWFAC(1, 1), 1);
    EXPECT_EQ(INPMOD.NPWFAC(2, 1), 0);
    EXPECT_EQ(INPMOD.NPWDIF(1), 0);
    ASSERT_EQ(INPMOD.NPWCOF(1, 1), 1);
    EXPECT_EQ(INPMOD.LPWLAG(1, 1), 1);
    const double ar1 = column("transfer-input-model.csv", 1)[0], se = column("transfer-input-model.csv", 2)[0];
    EXPECT_NEAR(INPMOD.PWCOEF(1, 1), ar1, 0.1 * se);
    EXPECT_TRUE(fileExists("PW001.123"));
    EXPECT_TRUE(fileExists("PW002.123"));  // the output's own model, which the output's filter takes its differencing from
    EXPECT_FALSE(fileExists("PW007.123"));
    EXPECT_FALSE(fileExists("PW007.ARI"));
    EXPECT_FALSE(fileExists("PREFILT.TXT"));
    EXPECT_EQ(SER.NSERIE, 2);
    EXPECT_EQ(SER.NOB, static_cast<int>(x.size()));
    EXPECT_EQ(text::trimRight(SER.SERNAM(1)), "PRICE");
    EXPECT_EQ(SER.XVAL(5, 1), x[4]);
    for (std::size_t k = 1; k <= 146; ++k) EXPECT_EQ(OPT.OPTINT(k), optint(k)) << "option " << k;
    for (std::size_t k = 1; k <= 60; ++k) EXPECT_EQ(OPT.IPRSW(k), iprsw(k)) << "switch " << k;
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(MODTAB.NFAC(1, i) + MODTAB.NFAC(2, i), 0);
}

// Each series modelled on its own opens its part of the pass's report
// (PREFILT.TXT, kept while snooping) with its banner, the pass's line, its
// entry number, type and the entry's series count, and its name.
TEST_F(Prewhitening, EachSeriesModelledAloneOpensItsPartOfTheReport) {
    TRG.ISNOOP = 1;
    PREDOIT(3);
    ASSERT_EQ(IRETC, RC_OK);
    const std::vector<std::string> report = vxtest::readLines("PREFILT.TXT");
    for (const auto& [name, entry] : {std::pair{"PRICE", "1 0 2"}, std::pair{"SALES", "2 0 2"}}) {
        std::string banner(70, ' ');
        banner.replace(0, 12, std::string(12, '*'));
        banner.replace(12, 22, text::fixed(name, NAME_LENGTH));
        banner.replace(35, 5, "*****");
        const auto at = std::find(report.begin(), report.end(), banner);
        ASSERT_NE(at, report.end()) << name;
        ASSERT_LT(at + 3, report.end());
        EXPECT_EQ(*(at + 1), " IN DOITA ");
        int i = 0, t = -1, n = 0;
        ASSERT_EQ(fmt::listRead(*(at + 2), {&i, &t, &n}), fmt::ReadStatus::Ok);
        EXPECT_EQ(std::to_string(i) + " " + std::to_string(t) + " " + std::to_string(n), entry);
        EXPECT_EQ(*(at + 3), text::fixed(name, NAME_LENGTH));
    }
}

// Deterministic inputs only and estimation off: the old model files go and nothing else changes.
TEST_F(Prewhitening, DeterministicInputsWithoutEstimationOnlyDeleteTheFiles) {
    SER.ITYP(1) = 1;
    OPT.OPTINT(opt::ESTIMATION) = 0;
    vxtest::writeFile("PW001.123", "stale\n");
    INPMOD.NPWFAC(1, 1) = 1;
    PREDOIT(3);
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_FALSE(fileExists("PW001.123"));
    EXPECT_FALSE(fileExists("PREFILT.TXT"));
    EXPECT_EQ(INPMOD.NPWFAC(1, 1), 1);
}

// The files of each series' own pass: DOITB (nothing retained) keeps the
// forecasts of every series it forecasts in <name>.ORP and the equation of
// each input in <name>.QUE; DOITA, run because values are retained, keeps
// neither; a run without forecasts and an input too sparse for a model
// keep no forecasts. The kept forecasts follow the input's AR(1) from its
// last value, to the four digits of the stored model.
TEST_F(Prewhitening, EachPassKeepsTheForecastsAndEquationItShould) {
    const struct {
        const char* what;
        int nf, retained;
        bool sparse;
        std::string expected;  // PRICE.ORP PRICE.QUE SALES.ORP SALES.QUE
    } cases[] = {
        {"DOITB with 6 forecasts", 6, 0, false, "1 1 1 0"},
        {"DOITA: values retained", 6, 4, false, "0 0 0 0"},
        {"no forecasts", 0, 0, false, "0 1 0 0"},
        {"an input with five non-zero values", 6, 0, true, "0 0 1 0"},
    };
    const std::vector<double> kept = x;
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        if (c.sparse)
            for (std::size_t t = 0; t < x.size(); ++t) SER.ZRAW(t + 1) = SER.XVAL(t + 1, 1) = t % 8 == 0 && t < 40 ? 5.0 : 0.0;
        setForecastCount(c.nf);
        WDS = WorkingDataArea{};
        WDS.ISNU = c.retained;
        PREDOIT(3);
        ASSERT_EQ(IRETC, RC_OK) << c.what;
        std::string found;
        for (const char* f : {"PRICE.ORP", "PRICE.QUE", "SALES.ORP", "SALES.QUE"})
            found += std::string(found.empty() ? "" : " ") + (fileExists(f) ? "1" : "0");
        EXPECT_EQ(found, c.expected) << c.what;
        EXPECT_EQ(ENT.NF, c.nf) << c.what;
        if (c.expected[0] != '1') continue;
        const auto lines = vxtest::readLines("PRICE.ORP");
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.nf) + 1) << c.what;
        EXPECT_EQ(lines[0], "PRICE");
        double prev = kept.back();
        for (int h = 1; h <= c.nf; ++h) {
            prev = (INPMOD.IPWCON(1) == 1 ? INPMOD.PWCON(1) : 0.0) + INPMOD.PWCOEF(1, 1) * prev;
            EXPECT_NEAR(std::stod(lines[static_cast<std::size_t>(h)]), prev, 1e-3 * std::fabs(prev)) << "lead " << h;
        }
    }
}

// The run's starting model belongs to the output: while each series is
// modelled alone it waits in STARTMOD.DPR, and it is back when the pass ends.
TEST_F(Prewhitening, TheStartingModelWaitsOutThePass) {
    const std::vector<std::string> model = vxtest::readLines(vxtest::fixture("modfile/SALES.MOD"));
    std::string text;
    for (const std::string& line : model) text += line + "\n";
    vxtest::writeFile("STARTMOD.123", text);
    setForecastCount(6);
    WDS = WorkingDataArea{};
    PREDOIT(3);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(vxtest::readLines("STARTMOD.123"), model);
    EXPECT_FALSE(fileExists("STARTMOD.DPR"));
    // PRICE was modelled from its own data, not from the output's ARIMA(1,1,1).
    EXPECT_EQ(INPMOD.NPWDIF(1), 0);
    EXPECT_EQ(INPMOD.NPWFAC(2, 1), 0);
}

}  // namespace
