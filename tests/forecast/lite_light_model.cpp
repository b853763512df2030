// The light model of a transfer-function equation: written by the driver,
// read back through the one reader, and re-forecast as the light forecaster
// does (fore_fixture.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/core/units.h"
#include "engine/forecast/bjmainf.h"
#include "engine/forecast/lite.h"
#include "engine/model/save_slots.h"
#include "tests/forecast/fore_fixture.h"

namespace {

using namespace tamberly;

constexpr int kPro = 81;

class LightModel : public vxtest::ForecastModel {
protected:
    // y(t) = 2 + (0.5 + 0.25B) x(t) + a(t)/(1 - 0.6B), x supplied for the
    // forecast periods; `lags` of the numerator beyond 1 stretch its weight list.
    void transferFunction(const std::string& input, int nob, int nf, int farLag = 0) {
        dataSet({input, "SALES"}, nob, 12, 2001, 1);
        std::vector<double> x, y;
        for (int t = 1; t <= nob + nf; ++t) x.push_back(3.0 + std::sin(0.7 * t) + 0.05 * t);
        for (int t = 1; t <= nob; ++t) y.push_back(10.0 + std::cos(0.3 * t) + 0.5 * x[static_cast<std::size_t>(t - 1)]);
        values(1, x);
        values(2, y);
        SER.ITYP(1) = TYPE_SUPPLIED;
        if (farLag > 0)
            vxtest::setSeriesModel(1, {}, {{{0, 1, farLag}, {0.5, -0.25, -0.1}}}, {});
        else
            vxtest::setSeriesModel(1, {}, {{{0, 1}, {0.5, -0.25}}}, {});
        vxtest::setSeriesModel(2, {{{1}, {0.6}}}, {}, {});
        MODTAB.ICONST = 1;
        MODTAB.CONST = 2.0;
        setForecastCount(nf);
        ASSERT_TRUE(io::open(kPro, "VX50PRO.123"));
        BJMAINF(0, kPro);
        ASSERT_EQ(IRETC, 0);
    }

    void expectReforecast(const lightmodel::Model& m) {
        const std::vector<double> light = vxtest::lightForecasts(m);
        ASSERT_EQ(static_cast<int>(light.size()), m.NF);
        for (int h = 1; h <= m.NF; ++h)
            EXPECT_NEAR(light[static_cast<std::size_t>(h - 1)], forecast(h), 1e-9) << "lead " << h;
    }
};

TEST_F(LightModel, ReforecastsTheEngineAndAnswersAScenarioByTheImpulseResponse) {
    transferFunction("PRICE", 30, 6);
    lightmodel::Model m = vxtest::readLightModel();
    ASSERT_EQ(m.NINP(), 1);
    EXPECT_EQ(m.inputs[0].name, "PRICE");
    EXPECT_EQ(m.NOB, 30);
    EXPECT_EQ(m.lastYear, 2003);
    EXPECT_EQ(m.lastPeriod, 6);
    expectReforecast(m);

    // One more unit of the input in the first forecast period moves the
    // forecasts by the input's weights 0.5 and 0.25, and no further.
    const std::vector<double> before = vxtest::lightForecasts(m);
    m.inputs[0].future[0] += 1.0;
    const std::vector<double> after = vxtest::lightForecasts(m);
    const double response[] = {0.5, 0.25, 0.0, 0.0, 0.0, 0.0};
    for (std::size_t h = 0; h < 6; ++h) EXPECT_NEAR(after[h] - before[h], response[h], 1e-12) << "lead " << h + 1;
}

TEST_F(LightModel, AWeightListLongerThanTheDataStillDevelopsEveryLead) {
    // An intervention input's numerator reaching 12 periods back on 10
    // observations: the baseline carries it from the first lead on.
    transferFunction("I~P00004SALES", 10, 6, 12);
    const lightmodel::Model m = vxtest::readLightModel();
    EXPECT_EQ(m.NINP(), 0);
    for (double b : m.baseline) EXPECT_GT(std::fabs(b), 1.0);
    expectReforecast(m);
}

TEST_F(LightModel, NoForecastsWriteNoFiles) {
    transferFunction("PRICE", 30, 0);
    EXPECT_FALSE(vxtest::present("VELXLITE.VXL"));
}

// VELXLITE.DYN admits as dynamic only the series kept with the saved model
// state: none while it holds no names, PRICE once it holds it.
TEST_F(LightModel, ADynamicInputListAdmitsTheSeriesOfTheSavedModelOnly) {
    vxtest::writeFile("VELXLITE.DYN", "PRICE\n");
    for (const bool saved : {false, true}) {
        SVS.safe = EquationSlot{};
        if (saved)
            for (const char* name : {"PRICE", "SALES"}) {
                SeriesEntryCopy entry;
                entry.name = text::fixed(name, NAME_LENGTH);
                SVS.safe.series.push_back(entry);
            }
        transferFunction("PRICE", 30, 6);
        EXPECT_EQ(vxtest::readLightModel().NINP(), saved ? 1 : 0) << (saved ? "names kept" : "no names");
        io::closeAll();
    }
}

TEST(LightModelNames, GeneratedVariablesAreNeverDynamic) {
    const struct {
        const char* name;
        bool dynamic;
    } cases[] = {
        {"PRICE", true},
        {"M_CHRISTMAS   EXTRA", false},  // the first 14 characters decide
        {"M_CHRISTMASX", true},
        {"TIMETREND", false},
        {"I~P00040SALES", false},
        {"FIXED_EFF_N1", false},
        {"G_XMAS_EVE", false},
        {"MONTH_EFF03", false},
        {"M_THANKSGIVING", false},  // as the data layout names them
        {"M_PRESIDENTSDAY", false},
        {"M_COLUMBUSDAY", false},
    };
    for (const auto& c : cases) EXPECT_EQ(dynamicCandidate(text::fixed(c.name, NAME_LENGTH)), c.dynamic) << c.name;
}

}  // namespace
