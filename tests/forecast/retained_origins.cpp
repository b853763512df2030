// The forecasting stage with retained values: the forecasts from every
// origin inside the retained span against the hand recursion from it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/core/format.h"
#include "engine/core/units.h"
#include "engine/forecast/bjfor.h"
#include "engine/forecast/bjmainf.h"
#include "engine/identify/work_space.h"
#include "tests/forecast/fore_fixture.h"

namespace {

using namespace tamberly;
using vxtest::foreColumn;

constexpr int kPro = 81;
constexpr int kRet = 46;
constexpr int kNob = 141;  // the last three months of log(AirPassengers) retained

std::string records(const std::vector<double>& v) {
    std::string s;
    for (double x : v) s += fmt::listWrite({x}) + "\n";
    return s;
}

// Airline forecasts of log y from origin `orig` (1-based), the residuals
// conditional on zeros before the fourteenth month:
// (1-B)(1-B^12) z = (1-0.4B)(1-0.6B^12) a.
std::vector<double> handAirline(const std::vector<double>& y, int orig, int nf) {
    std::vector<double> z(static_cast<std::size_t>(orig + nf + 1), 0.0), a(z.size(), 0.0);
    for (int t = 1; t <= orig; ++t) z[static_cast<std::size_t>(t)] = std::log(y[static_cast<std::size_t>(t - 1)]);
    auto at = [](std::vector<double>& v, int t) -> double& { return v[static_cast<std::size_t>(t)]; };
    for (int t = 14; t <= orig; ++t)
        at(a, t) = at(z, t) - at(z, t - 1) - at(z, t - 12) + at(z, t - 13) + 0.4 * at(a, t - 1) +
                   0.6 * at(a, t - 12) - 0.24 * at(a, t - 13);
    std::vector<double> out;
    for (int t = orig + 1; t <= orig + nf; ++t) {
        at(z, t) = at(z, t - 1) + at(z, t - 12) - at(z, t - 13) - 0.4 * at(a, t - 1) - 0.6 * at(a, t - 12) +
                   0.24 * at(a, t - 13);
        out.push_back(at(z, t));
    }
    return out;
}

class RetainedOrigins : public vxtest::ForecastModel {
protected:
    // The airline model on the first kNob months, `retained` of the months
    // after them in DATARET.123, `future` supplied values announced.
    void airline(int nf, int retained, int future) {
        const std::vector<double> y = passengers();
        std::vector<double> z(y.begin(), y.begin() + kNob);
        for (double& v : z) v = std::log(v);
        dataSet({"PASSENGERS"}, kNob, 12, 1949, 1);
        values(1, z);
        SER.ISERNO(1) = 1;
        vxtest::setSeriesModel(1, {}, {{{1}, {0.4}}, {{12}, {0.6}}}, {1, 12}, 0.0);
        WDS.ISNU = retained;
        WDS.IWNU = future;
        const std::string held = records(std::vector<double>(y.begin() + kNob, y.begin() + kNob + retained));
        vxtest::writeFile("DATARET.123", held);
        vxtest::writeFile("DATARET.RET", held);  // data input's copy when no values are supplied
        setForecastCount(nf);
        ASSERT_TRUE(io::open(kRet, "DATARET.123"));
        ASSERT_TRUE(io::open(kPro, "VX50PRO.123"));
        BJMAINF(kRet, kPro);
        ASSERT_EQ(IRETC, 0);
        io::close(kRet);
        io::close(kPro);
    }
    static std::vector<double> passengers() { return foreColumn("airpassengers.csv", 1); }
    static std::vector<double> outputRows(int nf) {
        return {&SER.XVAL(kNob + 1, 1), &SER.XVAL(kNob + 1, 1) + nf};
    }
    static std::vector<double> limits(int which, int nf) {
        const double* p = &WKS.RWS(1) + forecastWorkAreas(1, nf).start[which];
        return {p, p + nf};
    }
};

TEST_F(RetainedOrigins, EveryOriginForecastsFromItsOwnDataOnce) {
    const struct {
        int nf, future, origins;
    } cases[] = {
        {1, 6, 3},  // one lead: the origin walks through the whole span
        {2, 6, 2},
        {3, 6, 1},  // the span holds one origin's forecasts only
        {1, 0, 1},  // no supplied values: one origin
    };
    const std::vector<double> y = passengers();
    for (const auto& c : cases) {
        airline(c.nf, 0, 0);
        const std::vector<double> plain = outputRows(c.nf), plainLow = limits(5, c.nf), plainUpp = limits(6, c.nf);

        airline(c.nf, 3, c.future);
        ASSERT_EQ(FST.PASSES.size(), static_cast<std::size_t>(c.origins)) << c.nf;
        for (int p = 0; p < c.origins; ++p) {
            const OriginForecasts& o = FST.PASSES[static_cast<std::size_t>(p)];
            EXPECT_EQ(o.ORIG, kNob + p);
            const std::vector<double> hand = handAirline(y, o.ORIG, c.nf);
            ASSERT_EQ(o.FC.size(), static_cast<std::size_t>(c.nf));
            ASSERT_EQ(o.ACT.size(), static_cast<std::size_t>(c.nf));
            for (int h = 0; h < c.nf; ++h) {
                const auto hs = static_cast<std::size_t>(h);
                // Back-transformed exactly once: the plain exponential of the log forecast.
                EXPECT_NEAR(std::log(o.FC[hs]), hand[hs], 1e-9) << "origin " << o.ORIG << " lead " << h + 1;
                EXPECT_EQ(o.FLOW[hs], o.FC[hs]);
                EXPECT_EQ(o.FUPP[hs], o.FC[hs]);
                EXPECT_NEAR(o.ACT[hs], y[static_cast<std::size_t>(o.ORIG + h)], 1e-9);
            }
        }
        // The first origin's forecasts, and what the stage leaves for the
        // driver, are those of a run without retained values.
        for (int h = 0; h < c.nf; ++h) {
            const auto hs = static_cast<std::size_t>(h);
            EXPECT_NEAR(FST.PASSES[0].FC[hs], plain[hs], 1e-12 * plain[hs]) << "lead " << h + 1;
            EXPECT_NEAR(outputRows(c.nf)[hs], plain[hs], 1e-12 * plain[hs]) << "lead " << h + 1;
            EXPECT_EQ(limits(5, c.nf)[hs], plainLow[hs]);
            EXPECT_EQ(limits(6, c.nf)[hs], plainUpp[hs]);
        }
        // No observation after the data is left on the log scale.
        for (int t = kNob + 1; t <= kNob + 3 + c.nf; ++t)
            EXPECT_TRUE(SER.XVAL(static_cast<std::size_t>(t), 1) == 0.0 || SER.XVAL(static_cast<std::size_t>(t), 1) > 50)
                << "row " << t;
        EXPECT_EQ(FST.ORIG, kNob);
    }
}

// The error variances start afresh at every origin: on the log scale each
// origin's one-step limits lie as far from its forecast as the first one's.
TEST_F(RetainedOrigins, EveryOriginsLimitsHaveTheSameSpread) {
    OPT.OPTREAL(opt::LEVEL_FORECAST) = 95.0;
    OPT.OPTREAL(opt::CRIT_FORECAST) = 1.96;
    airline(1, 3, 6);
    ASSERT_EQ(FST.PASSES.size(), 3u);
    const OriginForecasts& first = FST.PASSES[0];
    const double spread = std::log(first.FUPP[0] / first.FC[0]);
    EXPECT_GT(spread, 0.01);
    for (const OriginForecasts& o : FST.PASSES) {
        EXPECT_NEAR(std::log(o.FUPP[0] / o.FC[0]), spread, 1e-12) << "origin " << o.ORIG;
        EXPECT_NEAR(std::log(o.FC[0] / o.FLOW[0]), spread, 1e-12) << "origin " << o.ORIG;
    }
}

// A stochastic input: at each later origin its retained value of the new
// observed period, not the one of the first origin, is forecast from.
TEST_F(RetainedOrigins, AnInputForecastsFromItsRetainedValueAtEachOrigin) {
    dataSet({"DEMAND", "SALES"}, 8, 1, 2000, 0);
    const std::vector<double> x{2, 2.5, 1.5, 2, 3, 2.5, 2, 1}, xret{4, 6, 10};
    std::vector<double> y, yret;
    for (double v : x) y.push_back(0.8 * v);
    for (double v : xret) yret.push_back(0.8 * v + 0.25);
    values(1, x);
    values(2, y);
    SER.ISERNO(1) = 1;
    SER.ISERNO(2) = 2;
    INPMOD.NPWFAC(1, 1) = 1;
    INPMOD.NPWCOF(1, 1) = 1;
    INPMOD.LPWLAG(1, 1) = 1;
    INPMOD.PWCOEF(1, 1) = 0.5;
    INPMOD.IPWCON(1) = 1;
    INPMOD.PWCON(1) = 1.0;
    INPMOD.PWLAM(1) = 1.0;
    vxtest::setSeriesModel(1, {}, {{{0}, {0.8}}}, {});
    vxtest::setSeriesModel(2, {}, {}, {});
    WDS.ISNU = 3;
    WDS.IWNU = 6;
    std::vector<double> file = xret;
    file.insert(file.end(), yret.begin(), yret.end());
    vxtest::writeFile("DATARET.123", records(file));
    // With the modelling pass's copy the output's actuals come from the
    // retained unit; no TEMP.ZMT, so the input's come from there as well.
    vxtest::writeFile("DATARET.601", records(file));
    setForecastCount(1);
    ASSERT_TRUE(io::open(kRet, "DATARET.123"));
    std::vector<double> ract(2), piwt(2 * WEIGHT_ROWS), psiwt(piwt.size()), rvar(2), fvar(1), flow(1), fupp(1);
    int nfc = 1;
    BJFOR(kRet, kPro, nfc, ract.data(), piwt.data(), psiwt.data(), rvar.data(), fvar.data(), flow.data(),
          fupp.data());
    ASSERT_EQ(IRETC, 0);
    ASSERT_EQ(FST.PASSES.size(), 3u);
    const double last[] = {1.0, 4.0, 6.0};  // the input's observation at each origin
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_NEAR(FST.PASSES[p].FC[0], 0.8 * (1.0 + 0.5 * last[p]), 1e-12) << "origin " << FST.PASSES[p].ORIG;
        EXPECT_NEAR(FST.PASSES[p].ACT[0], yret[p], 1e-12) << "origin " << FST.PASSES[p].ORIG;
    }
    // The input's rows after the data are the first origin's forecast again,
    // the actuals those of the first origin.
    EXPECT_NEAR(SER.XVAL(9, 1), 1.5, 1e-12);
    EXPECT_EQ(ract, (std::vector<double>{xret[0], yret[0]}));
}

}  // namespace
