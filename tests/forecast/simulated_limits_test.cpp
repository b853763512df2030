// Simulated forecast limits: the ranks of the limits, reproducibility from
// the seed, the reasons for not simulating, and the band over 2,000
// simulated futures of a known AR(1) and of the airline model: its
// coverage, its growth with the lead and its symmetry; the analytic band
// on normal residuals, a leaning one on skewed residuals, and the error of
// an estimated constant; the band around an intervention at the origin;
// the variance future events add, as the psi-weight limits carry it.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/forecast/constant_error.h"
#include "engine/forecast/future_events.h"
#include "engine/forecast/search_degrees.h"
#include "engine/forecast/simulated_limits.h"
#include "engine/identify/model_table.h"
#include "engine/core/units.h"
#include "tests/forecast/forecast_state.h"
#include "tests/support/normal_deviates.h"
#include "tests/support/run_folder.h"

namespace {

using namespace tamberly;

using Normal = vxtest::NormalDeviates;

constexpr double kPhi = 0.6;     // AR(1) coefficient of the known process
constexpr double kLast = 2.0;    // last observation, the forecast origin
constexpr int kLeads = 8;

// psi weights 0..n-1 of the AR(1): phi^j.
std::vector<double> ar1Weights(int n) {
    std::vector<double> psi(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) psi[static_cast<std::size_t>(j)] = std::pow(kPhi, j);
    return psi;
}

// psi weights 0..n-1 of the airline model (1-B)(1-B^12) y = (1-0.4B)(1-0.6B^12) a:
// the moving-average polynomial divided by the differencing.
std::vector<double> airlineWeights(int n) {
    std::vector<double> theta(static_cast<std::size_t>(n), 0.0), psi(theta);
    const auto put = [&](int lag, double v) { if (lag < n) theta[static_cast<std::size_t>(lag)] += v; };
    put(0, 1.0);
    put(1, -0.4);
    put(12, -0.6);
    put(13, 0.24);
    // (1 - B)(1 - B^12) psi = theta: psi(j) = theta(j) + psi(j-1) + psi(j-12) - psi(j-13).
    const auto at = [&](int j) { return j >= 0 ? psi[static_cast<std::size_t>(j)] : 0.0; };
    for (int j = 0; j < n; ++j) psi[static_cast<std::size_t>(j)] = theta[static_cast<std::size_t>(j)] + at(j - 1) + at(j - 12) - at(j - 13);
    return psi;
}

class SimulatedLimits : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        MODTAB = ModelTable{};
        MODTAB.XLAM(1) = 1.0;
        SIM = SimulationArea{};
        dataSet({"Y"}, kObservations, 12, 2000, 1);
        OPT.OPTINT(opt::SIMULATED_LIMITS) = 1;
        OPT.OPTREAL(opt::LEVEL_FORECAST) = 95.0;
        OPT.OPTREAL(opt::SEED) = 12345.0;
        ENT.simTrials = 1000;
        ENT.simPackets = 0;
        FIN.RSQEQ = 0.5;
        // The residuals of a fitted AR(1) with unit shocks.
        Normal shocks(7);
        for (double& e : residuals) e = shocks.next();
        for (int h = 1; h <= kLeads; ++h) fc.push_back(std::pow(kPhi, h) * kLast);
    }

    void simulate() {
        SIMCAST(kObservations, kLeads, fc.data(), psi.data(), residuals.data(), 1, {}, low.data(), upp.data());
        ASSERT_EQ(IRETC, 0);
    }

    static constexpr int kObservations = 2000;
    std::vector<double> residuals = std::vector<double>(kObservations);
    std::vector<double> psi = ar1Weights(kLeads);
    std::vector<double> fc;
    std::vector<double> low = std::vector<double>(kLeads), upp = std::vector<double>(kLeads);
};

TEST(SimulationRanks, LimitsAndMedianAreTheOrderStatisticsOfTheConfidence) {
    struct Case {
        int nsim;
        double confidence;
        int ilow, ihigh, imed;
    };
    // 0.01 as single precision lies just below 0.01: 1000 x 0.025 + 1 truncates to 25.
    for (const Case& c : {Case{1000, 95, 25, 975, 500}, Case{1000, 90, 50, 950, 500}, Case{500, 95, 13, 487, 250},
                          Case{1000, 80, 100, 900, 500}}) {
        int ilow = 0, ihigh = 0, imed = 0;
        simulationRanks(c.nsim, c.confidence, ilow, ihigh, imed);
        EXPECT_EQ(ilow, c.ilow) << c.nsim << " at " << c.confidence;
        EXPECT_EQ(ihigh, c.ihigh) << c.nsim << " at " << c.confidence;
        EXPECT_EQ(imed, c.imed) << c.nsim << " at " << c.confidence;
    }
}

TEST_F(SimulatedLimits, TheSameSeedGivesTheSameLimitsAndTheSeedMovesOnByLead) {
    simulate();
    const std::vector<double> firstLow = low, firstUpp = upp, firstValues = SIM.SIMV;
    const vxtest::Lines firstFile = vxtest::rawLines("SIPLIM.TXT");
    EXPECT_DOUBLE_EQ(OPT.OPTREAL(opt::SEED), 12345.0 + 759.0 * kLeads);

    OPT.OPTREAL(opt::SEED) = 12345.0;
    simulate();
    EXPECT_EQ(low, firstLow);
    EXPECT_EQ(upp, firstUpp);
    EXPECT_EQ(SIM.SIMV, firstValues);
    EXPECT_EQ(vxtest::rawLines("SIPLIM.TXT"), firstFile);

    OPT.OPTREAL(opt::SEED) = 999.0;
    simulate();
    EXPECT_NE(low, firstLow);
}

TEST_F(SimulatedLimits, SipLimitsHoldEachLeadsLimitsMedianForecastAndExtremesThenTheSum) {
    simulate();
    const vxtest::Lines lines = vxtest::rawLines("SIPLIM.TXT");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(6 * kLeads + 6));
    for (int h = 1; h <= kLeads; ++h) {
        const auto at = [&](int k) { return std::stod(lines[static_cast<std::size_t>(6 * (h - 1) + k)]); };
        EXPECT_EQ(lines[static_cast<std::size_t>(6 * (h - 1))].size(), 30u);
        EXPECT_NEAR(at(0), low[static_cast<std::size_t>(h - 1)], 1e-9);
        EXPECT_NEAR(at(1), upp[static_cast<std::size_t>(h - 1)], 1e-9);
        EXPECT_NEAR(at(2), SIM.simv(500, h), 1e-9);
        EXPECT_NEAR(at(3), fc[static_cast<std::size_t>(h - 1)], 1e-9);
        EXPECT_NEAR(at(4), SIM.simv(1, h), 1e-9);
        EXPECT_NEAR(at(5), SIM.simv(1000, h), 1e-9);
        EXPECT_LT(at(4), at(0));
        EXPECT_LT(at(0), at(2));
        EXPECT_LT(at(2), at(1));
        EXPECT_LT(at(1), at(5));
        // The shocks are centred, so the median sits near the forecast.
        EXPECT_NEAR(at(2), at(3), 0.15 * std::sqrt(1.0 / (1 - kPhi * kPhi)));
    }
    double total = 0;
    for (double f : fc) total += f;
    EXPECT_NEAR(std::stod(lines[6 * kLeads + 3]), total, 1e-6);
    EXPECT_LT(std::stod(lines[6 * kLeads]), std::stod(lines[6 * kLeads + 1]));
}

// The band of each lead against 2,000 futures of the process, whose error
// at lead h is the psi-weighted sum of h unit normal shocks. The noise of a
// limit is that of the 2.5 % (97.5 %) order statistic of 1,000 values:
// sqrt(0.025 x 0.975 / 1000) / phi(1.96) = 0.0845 standard deviations of
// the lead; a width or a difference of the two distances carries about
// sqrt(2) times that, 0.12. Coverage: binomial error 0.5 % and the limits'
// own error 0.7 %, so 93-97 % is asked at every lead.
struct Process {
    const char* what;
    std::vector<double> (*weights)(int);
    int leads;
};

TEST_F(SimulatedLimits, TheBandCoversNinetyFivePercentGrowsWithTheLeadAndIsSymmetric) {
    for (const Process& p : {Process{"AR(1)", ar1Weights, kLeads}, Process{"airline", airlineWeights, 24}}) {
        psi = p.weights(p.leads);
        fc.assign(static_cast<std::size_t>(p.leads), 0.0);
        low.assign(fc.size(), 0.0);
        upp.assign(fc.size(), 0.0);
        OPT.OPTREAL(opt::SEED) = 12345.0;
        SIMCAST(kObservations, p.leads, fc.data(), psi.data(), residuals.data(), 1, {}, low.data(), upp.data());
        ASSERT_EQ(IRETC, 0);
        constexpr int kFutures = 2000;
        std::vector<int> inside(fc.size(), 0);
        Normal future(2024);
        std::vector<double> a(fc.size());
        for (int f = 0; f < kFutures; ++f) {
            for (double& v : a) v = future.next();
            for (int h = 0; h < p.leads; ++h) {
                double y = 0;
                for (int s = 0; s <= h; ++s) y += psi[static_cast<std::size_t>(h - s)] * a[static_cast<std::size_t>(s)];
                if (low[static_cast<std::size_t>(h)] <= y && y <= upp[static_cast<std::size_t>(h)]) ++inside[static_cast<std::size_t>(h)];
            }
        }
        double variance = 0;
        for (int h = 0; h < p.leads; ++h) {
            const auto at = static_cast<std::size_t>(h);
            variance += psi[at] * psi[at];
            const double sd = std::sqrt(variance), noise = 0.12 * sd;
            const double coverage = inside[at] / static_cast<double>(kFutures);
            std::fprintf(stderr, "%s lead %2d: coverage %.4f, width %.4f (analytic %.4f), upper - lower distance %+.4f\n",
                         p.what, h + 1, coverage, upp[at] - low[at], 2 * 1.96 * sd, (upp[at] - fc[at]) - (fc[at] - low[at]));
            EXPECT_GE(coverage, 0.93) << p.what << " lead " << h + 1;
            EXPECT_LE(coverage, 0.97) << p.what << " lead " << h + 1;
            EXPECT_NEAR(upp[at] - fc[at], fc[at] - low[at], 3 * noise) << p.what << " lead " << h + 1;
            EXPECT_NEAR(upp[at] - low[at], 2 * 1.96 * sd, 3 * noise) << p.what << " lead " << h + 1;
            if (h > 0) {
                EXPECT_GE(upp[at] - low[at], upp[at - 1] - low[at - 1] - 3 * noise) << p.what << " lead " << h + 1;
            }
        }
    }
}

// Normal residuals: the simulated band is the analytic one of the fitted
// model, t(n - m) x s x sqrt(sum of squared psi weights) each side with s^2
// the residuals' sum of squares over n - m, within 2 % at every lead (the
// order statistics of the pool alone miss it by some 10 % on 150
// residuals, and the normal quantile by 10 % on 12 degrees of freedom);
// symmetric within 0.9-1.1, and never narrower than the lead before.
// Critical values from R: qt(0.975, c(149, 198, 12)).
TEST_F(SimulatedLimits, NormalResidualsGiveTheAnalyticBandSmoothAndSymmetric) {
    struct Case {
        const char* what;
        int n, parameters;
        double sd, phi, t;
        std::uint32_t seed;
    };
    const Case cases[] = {{"white noise, 150 values of sd 10", 150, 1, 10.0, 0.0, 1.9760131777, 11},
                          {"AR(1) of phi 0.6, 200 values", 200, 2, 1.0, 0.6, 1.9720174778, 12},
                          {"short white noise, 15 values, 3 parameters", 15, 3, 1.0, 0.0, 2.1788128297, 13}};
    constexpr int leads = 12;
    for (const Case& c : cases) {
        std::vector<double> e(static_cast<std::size_t>(c.n));
        Normal draw(c.seed);
        for (double& v : e) v = c.sd * draw.next();
        // The residuals of the fitted model, whose parameters include the
        // constant: their mean is 0.
        double mean = 0, ss = 0;
        for (double v : e) mean += v / c.n;
        for (double& v : e) v -= mean;
        for (double v : e) ss += v * v;
        const double s = std::sqrt(ss / (c.n - c.parameters));
        MODTAB.NPMOD = c.parameters;
        std::vector<double> w(leads), f(leads, 100.0), lo(leads), up(leads);
        for (int j = 0; j < leads; ++j) w[static_cast<std::size_t>(j)] = std::pow(c.phi, j);
        OPT.OPTREAL(opt::SEED) = 4711.0;
        SIMCAST(c.n, leads, f.data(), w.data(), e.data(), 1, {}, lo.data(), up.data());
        ASSERT_EQ(IRETC, 0) << c.what;
        double squares = 0;
        for (int h = 0; h < leads; ++h) {
            const auto at = static_cast<std::size_t>(h);
            squares += w[at] * w[at];
            const double analytic = 2 * c.t * s * std::sqrt(squares), width = up[at] - lo[at];
            EXPECT_NEAR(width / analytic, 1.0, 0.02) << c.what << " lead " << h + 1;
            const double balance = (up[at] - f[at]) / (f[at] - lo[at]);
            EXPECT_GE(balance, 0.9) << c.what << " lead " << h + 1;
            EXPECT_LE(balance, 1.1) << c.what << " lead " << h + 1;
            if (h > 0) {
                EXPECT_GE(width, (up[at - 1] - lo[at - 1]) * (1 - 1e-12)) << c.what << " lead " << h + 1;
            }
        }
    }
}

// Skewed residuals (exponential, less their mean) fail the normality test
// and are resampled: the band leans to the long upper tail, and on white
// noise it stays the same from lead to lead within 2 %, the Monte Carlo
// error being small against the width.
TEST_F(SimulatedLimits, SkewedResidualsGiveALeaningBandThatDoesNotJitter) {
    constexpr int n = 300, leads = 12;
    std::mt19937 gen(21);
    std::exponential_distribution<double> exponential(1.0);
    std::vector<double> e(n);
    for (double& v : e) v = exponential(gen) - 1.0;
    MODTAB.NPMOD = 1;
    const ResidualPool pool = residualPool(e.data(), 1, n, {}, 1);
    EXPECT_FALSE(pool.normal);
    std::vector<double> w(leads, 0.0), f(leads, 0.0), lo(leads), up(leads);
    w[0] = 1.0;
    SIMCAST(n, leads, f.data(), w.data(), e.data(), 1, {}, lo.data(), up.data());
    ASSERT_EQ(IRETC, 0);
    for (int h = 0; h < leads; ++h) {
        const auto at = static_cast<std::size_t>(h);
        EXPECT_GT(up[at] / -lo[at], 1.5) << "lead " << h + 1;
        EXPECT_NEAR((up[at] - lo[at]) / (up[0] - lo[0]), 1.0, 0.02) << "lead " << h + 1;
    }
}

TEST_F(SimulatedLimits, NegativeLimitsBecomeZeroUnderThePositiveOption) {
    for (double& f : fc) f = 0.0;
    OPT.OPTINT(opt::POSITIVE_FORECASTS) = 1;
    simulate();
    for (int h = 1; h <= kLeads; ++h) {
        EXPECT_EQ(low[static_cast<std::size_t>(h - 1)], 0.0);
        EXPECT_EQ(SIM.simv(SIM.ILOW, h), 0.0);
        EXPECT_GT(upp[static_cast<std::size_t>(h - 1)], 0.0);
    }
}

TEST_F(SimulatedLimits, ReasonsNotToSimulateSwitchItOffAndDropSipLimits) {
    struct Case {
        const char* what;
        void (*prepare)();
        const char* line;  // the report line, empty when silent
    };
    const Case cases[] = {
        {"power transform", [] { MODTAB.XLAM(1) = 0.0; }, "*DISABLED SIMCAST DUE TO POWER TRANSFORM"},
        {"perfect fit", [] { FIN.RSQEQ = 1.0; }, ""},
        {"NOSIM.ZMT", [] { TRG.ITRIGGER(TRIG_NOSIM) = 1; }, ""},
        {"no replications", [] { ENT.simTrials = 0; },
         "*DISABLED SIMCAST DUE TO USER REQUEST VIA CONTROL FILE ZMT2SIP.ZMT"},
        {"intermittent demand", [] { SER.SERNAM(1) = text::fixed("INTERVAL_Y", NAME_LENGTH); },
         "*SIM FEATURE  NOT AVAILABLE FOR INTERMITTENT DEMAND MODELS."},
    };
    for (const Case& c : cases) {
        SetUp();
        std::ofstream("SIPLIM.TXT") << "old\n";
        std::remove("REPORT.TXT");
        FSV.LUOUT = 0;
        int unit = 0;
        FIOGTU(unit);
        SESAME(unit, "REPORT.TXT");
        FSV.LUOUT = unit;
        c.prepare();
        EXPECT_FALSE(simulationEligible(1, kLeads, {})) << c.what;
        FILECL(unit, 0, 0);
        EXPECT_EQ(OPT.OPTINT(opt::SIMULATED_LIMITS), 0) << c.what;
        EXPECT_FALSE(vxtest::present("SIPLIM.TXT")) << c.what;
        const vxtest::Lines report = vxtest::rawLines("REPORT.TXT");
        if (*c.line) {
            EXPECT_NE(std::find(report.begin(), report.end(), c.line), report.end()) << c.what;
        } else {
            EXPECT_TRUE(report.empty() || std::all_of(report.begin(), report.end(), [](auto& l) { return l.empty(); }))
                << c.what;
        }
        if (std::string(c.what) == "perfect fit") {
            EXPECT_EQ(TRG.ITRIGGER(TRIG_NOSIM), 1);
        }
    }
}

TEST_F(SimulatedLimits, AStochasticInputWithoutItsSimulatedFutureStopsTheSimulation) {
    dataSet({"PRICE", "Y"}, kObservations, 12, 2000, 1);
    MODTAB.XLAM(2) = 1.0;
    EXPECT_FALSE(simulationEligible(2, kLeads, {{0.5}}));
    EXPECT_EQ(OPT.OPTINT(opt::SIMULATED_LIMITS), 0);

    // A supplied input and a detected pulse do not take part.
    OPT.OPTINT(opt::SIMULATED_LIMITS) = 1;
    SER.ITYP(1) = TYPE_SUPPLIED;
    EXPECT_TRUE(simulationEligible(2, kLeads, {{0.5}}));
    SER.ITYP(1) = TYPE_PROJECTED;
    SER.SERNAM(1) = text::fixed("I~P00012", NAME_LENGTH);
    EXPECT_TRUE(simulationEligible(2, kLeads, {{0.5}}));
    EXPECT_EQ(SIM.ILOW, 25);
    EXPECT_EQ(SIM.IHIGH, 975);
}

// A pulse's period has a residual of 0 that no shock ever had: the pool
// leaves it out, is centred, and takes the model's residual variance (the
// residuals' squares about 0 over their degrees of freedom).
TEST(ResidualPool, LeavesOutPulsePeriodsIsCentredAndScaledToTheResidualVariance) {
    const std::vector<double> res = {9.0, 1.0, 2.0, 3.0, 0.0, 5.0, 6.0};
    std::vector<double> pulse(8, 0.0);
    pulse[5] = 40.0;  // period 5
    // periods 2..7 less 5: 1, 2, 3, 5, 6 (mean 3.4, squares about it 17.2);
    // squares about 0 of periods 2..7: 75; 4 parameters, one the pulse: c = 5, c - m = 2
    const ResidualPool pool = residualPool(res.data(), 2, 7, pulse, 4);
    ASSERT_EQ(pool.periods, (std::vector<int>{2, 3, 4, 6, 7}));
    const double scale = std::sqrt(75.0 / 2.0 * 5.0 / 17.2);
    const double want[] = {1 - 3.4, 2 - 3.4, 3 - 3.4, 5 - 3.4, 6 - 3.4};
    for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(pool.values[k], want[k] * scale, 1e-12) << k;
    EXPECT_NEAR(pool.sd * pool.sd, 75.0 / 2.0, 1e-12);
}

// The pool's variance is an unbiased estimate of the shocks' variance 1,
// averaged over 4,000 short samples of 10 residuals (standard error of the
// mean about 0.0075): a model without a constant, whose residuals' own mean
// is no parameter of it (centring alone would give 9/10 of it), and a
// differenced model with a pulse at a known period, whose doublet the
// least-squares pulse splits evenly over its two periods (leaving out its
// own period's half alone would give 17/18).
TEST(ResidualPool, ItsVarianceIsUnbiasedWithoutAConstantAndBehindADifferencedPulse) {
    constexpr int n = 10, replications = 4000, at = 4;
    struct Case {
        const char* model;
        bool pulsed;
    };
    for (const Case c : {Case{"white noise, no constant", false}, Case{"differenced, a pulse at period 4", true}}) {
        Normal shocks(29);
        double sum = 0;
        for (int r = 0; r < replications; ++r) {
            std::vector<double> res(n);
            for (double& e : res) e = shocks.next();
            std::vector<double> pulse;
            if (c.pulsed) {
                // The differences carry +w at period 4 and -w at 5; its estimate
                // is half their difference, and both residuals become their mean.
                const double w = (res[at - 1] - res[at]) / 2, e = (res[at - 1] + res[at]) / 2;
                res[at - 1] = res[at] = e;
                pulse.assign(n + 1, 0.0);
                pulse[at] = w;
            }
            const ResidualPool pool = residualPool(res.data(), 1, n, pulse, c.pulsed ? 1 : 0);
            sum += pool.sd * pool.sd;
        }
        EXPECT_NEAR(sum / replications, 1.0, 0.025) << c.model;
    }
}

TEST_F(SimulatedLimits, FuturePulsesAreAnExplicitMixtureAtTheDetectedRateWhenAskedFor) {
    // A pool of ten zero residuals and one pulse of 50 among its periods:
    // asked for, a future period has a pulse of 50 with probability 0.1,
    // up or down as often.
    std::fill(residuals.begin(), residuals.end(), 0.0);
    std::vector<double> pulse(kObservations + 1, 0.0);
    pulse[kObservations - 4] = 50.0;
    const int first = kObservations - 9;
    const FuturePulses mixture = futurePulses(pulse, first, kObservations);
    EXPECT_DOUBLE_EQ(mixture.rate, 0.1);
    EXPECT_EQ(mixture.sizes, std::vector<double>{50.0});
    ENT.simPackets = 1;
    SIMCAST(kObservations, kLeads, fc.data(), psi.data(), residuals.data(), first, pulse, low.data(), upp.data());
    int up = 0, down = 0;
    for (int i = 1; i <= SIM.NSIM; ++i) {
        up += SIM.simv(i, 1) - fc[0] > 40.0 ? 1 : 0;
        down += SIM.simv(i, 1) - fc[0] < -40.0 ? 1 : 0;
    }
    EXPECT_NEAR((up + down) / static_cast<double>(SIM.NSIM), 0.1, 0.03);
    EXPECT_NEAR(up, down, 1);

    ENT.simPackets = 0;
    SIMCAST(kObservations, kLeads, fc.data(), psi.data(), residuals.data(), first, pulse, low.data(), upp.data());
    EXPECT_NEAR(SIM.simv(SIM.NSIM, 1), fc[0], 1e-12);
}

// One level shift of 50 among the pool's ten periods: asked for, each future
// period shifts the level of a tenth of the paths, up or down as often, and
// a shift stays: at lead h a path sits a multiple of 50 from the forecast,
// as many above it as below, the paths' mean on it (the forecast assumes no
// shift), their mean square 2,500 x 0.1 h as the shifts of either sign add
// up; a tenth of the paths shifted at lead 1.
TEST_F(SimulatedLimits, FutureLevelShiftsStayAndComeAtTheDetectedRateWhenAskedFor) {
    std::fill(residuals.begin(), residuals.end(), 0.0);
    std::vector<double> shift(kObservations + 1, 0.0);
    shift[kObservations - 4] = 50.0;
    const int first = kObservations - 9;
    for (const int asked : {1, 0}) {
        SCOPED_TRACE(asked);
        ENT.simPackets = asked;
        SIMCAST(kObservations, kLeads, fc.data(), psi.data(), residuals.data(), first, {}, low.data(), upp.data(), 1,
                {}, shift);
        ASSERT_EQ(IRETC, 0);
        for (int h = 1; h <= kLeads; ++h) {
            double mean = 0, square = 0;
            int up = 0, down = 0;
            for (int i = 1; i <= SIM.NSIM; ++i) {
                const double moved = SIM.simv(i, h) - fc[static_cast<std::size_t>(h - 1)];
                EXPECT_NEAR(moved, 50.0 * std::round(moved / 50.0), 1e-9) << "lead " << h;
                mean += moved / SIM.NSIM;
                square += moved * moved / SIM.NSIM;
                up += moved > 25.0 ? 1 : 0;
                down += moved < -25.0 ? 1 : 0;
            }
            EXPECT_NEAR(mean, 0.0, 0.1 * h) << "lead " << h;
            EXPECT_NEAR(square, asked * 250.0 * h, asked * 40.0 * h) << "lead " << h;
            EXPECT_NEAR(up, down, 0.03 * SIM.NSIM) << "lead " << h;
            if (h == 1) {
                EXPECT_NEAR((up + down) / static_cast<double>(SIM.NSIM), asked * 0.1, 0.005);
            }
        }
    }
}

// A quarterly series whose seasons' levels moved: a seasonal pulse of 6
// every tenth period of the pool, either way. Futures of that known process
// (AR(1) shocks, each future period moving its own season's level by 6,
// either way, with probability 0.1, for good) fall inside the band about
// 95 % of the time at every lead; a band that held the seasons where they
// last were covered about 86 % at leads 1 to 4 and 77 % at leads 5 to 8,
// whose seasons had two chances to move.
TEST_F(SimulatedLimits, FutureSeasonalPulsesCoverAProcessWhoseSeasonsMove) {
    dataSet({"Y"}, kObservations, 4, 2000, 1);
    ENT.simPackets = 1;
    std::vector<double> seasonal(kObservations + 1, 0.0);
    for (int t = 10; t <= kObservations; t += 10) seasonal[static_cast<std::size_t>(t)] = t % 20 == 0 ? 6.0 : -6.0;
    SIMCAST(kObservations, kLeads, fc.data(), psi.data(), residuals.data(), 1, {}, low.data(), upp.data(), 1, {}, {},
            seasonal);
    ASSERT_EQ(IRETC, 0);
    constexpr int futures = 4000;
    std::mt19937 events(11);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    Normal shocks(23);
    std::vector<int> inside(kLeads, 0);
    for (int f = 0; f < futures; ++f) {
        std::vector<double> e(kLeads), season(4, 0.0);
        for (int h = 1; h <= kLeads; ++h) {
            e[static_cast<std::size_t>(h - 1)] = shocks.next();
            double& moved = season[static_cast<std::size_t>(h % 4)];
            if (uniform(events) < 0.1) moved += uniform(events) < 0.5 ? 6.0 : -6.0;
            double y = fc[static_cast<std::size_t>(h - 1)] + moved;
            for (int s = 1; s <= h; ++s) y += psi[static_cast<std::size_t>(h - s)] * e[static_cast<std::size_t>(s - 1)];
            const auto l = static_cast<std::size_t>(h - 1);
            inside[l] += low[l] <= y && y <= upp[l] ? 1 : 0;
        }
    }
    for (int h = 1; h <= kLeads; ++h) {
        const double covered = inside[static_cast<std::size_t>(h - 1)] / static_cast<double>(futures);
        EXPECT_NEAR(covered, 0.95, 0.015) << "lead " << h;
    }
}

// White noise of unit variance with an intervention of 1, 3 or 10 at the
// origin, where a pulse and a level shift both fit the last value: the band
// is the union of both readings' bands, each the plain 1.96 a side widened
// by its own error of the estimates (the chosen reading's loading, moved
// under the other), the other's centred on the size towards the other
// reading (a pulse that stays, a shift that goes back), from lead 1 on; the
// horizon sum's limits in SIPLIM.TXT (the sums of the leads' order
// statistics) eight times the leads'. A level model's shift carries its
// coefficient's error into its own reading only, a differenced model's into
// the other only. Future events asked for leave the plain bands as they
// are (they move the tails of a wider band by more than the tolerance, so
// the bands with an error of the estimates go without them). An
// intervention one period before the origin was told apart by the value
// after it: its band is the plain one.
TEST_F(SimulatedLimits, AnInterventionAtTheOriginGivesTheUnionOfBothReadingsBands) {
    struct Case {
        const char* what;
        int at;
        double pulse, shift, move;
        double chosenError, otherError;  // the sd the estimates' error brings to each reading's leads
        bool events;                      // also with future events asked for
    };
    const Case cases[] = {
        {"pulse of 10 at the origin", kObservations, 10.0, 0.0, 10.0, 0.0, 0.0, true},
        {"pulse of -3 at the origin", kObservations, -3.0, 0.0, -3.0, 0.0, 0.0, true},
        {"shift of 10 at the origin", kObservations, 0.0, 10.0, -10.0, 0.0, 0.0, true},
        {"shift of -3 at the origin", kObservations, 0.0, -3.0, 3.0, 0.0, 0.0, true},
        {"level model's shift of 10", kObservations, 0.0, 10.0, -10.0, 1.5, 0.0, false},
        {"differenced model's shift of 1", kObservations, 0.0, 1.0, -1.0, 0.0, 2.0, false},
        {"pulse of 10 the period before", kObservations - 1, 10.0, 0.0, 0.0, 0.0, 0.0, true}};
    double mean = 0, ss = 0;
    for (double e : residuals) mean += e / kObservations;
    for (double e : residuals) ss += (e - mean) * (e - mean);
    const double s2 = ss / (kObservations - 1);
    std::vector<double> white(kLeads, 0.0), level(kLeads, 100.0);
    white[0] = 1.0;
    for (const Case& c : cases) {
        std::vector<double> pulse(kObservations + 1, 0.0), shift(pulse);
        pulse[static_cast<std::size_t>(c.at)] = c.pulse;
        shift[static_cast<std::size_t>(c.at)] = c.shift;
        ParameterError error;
        if (c.chosenError != 0.0 || c.otherError != 0.0) {
            error.loadings = {std::vector<double>(kLeads, c.chosenError)};
            error.otherMoves = {c.otherError - c.chosenError};
        }
        const double chosen = 1.96 * std::sqrt(s2 + c.chosenError * c.chosenError),
                     other = 1.96 * std::sqrt(s2 + c.otherError * c.otherError);
        const double below = std::min(-chosen, c.move - other), above = std::max(chosen, c.move + other);
        for (int asked = 0; asked <= (c.events ? 1 : 0); ++asked) {
            SCOPED_TRACE(std::string(c.what) + (asked ? ", future events asked for" : ""));
            ENT.simPackets = asked;
            SIMCAST(kObservations, kLeads, level.data(), white.data(), residuals.data(), 1, pulse, low.data(),
                    upp.data(), 1, error, shift);
            ASSERT_EQ(IRETC, 0);
            for (std::size_t h = 0; h < kLeads; ++h) {
                EXPECT_NEAR(low[h] - level[h], below, 0.1) << "lead " << h + 1;
                EXPECT_NEAR(upp[h] - level[h], above, 0.1) << "lead " << h + 1;
            }
            const vxtest::Lines lines = vxtest::rawLines("SIPLIM.TXT");
            ASSERT_EQ(lines.size(), static_cast<std::size_t>(6 * kLeads + 6));
            const double total = 100.0 * kLeads;
            EXPECT_NEAR(std::stod(lines[6 * kLeads]), total + kLeads * below, 0.75);
            EXPECT_NEAR(std::stod(lines[6 * kLeads + 1]), total + kLeads * above, 0.75);
        }
    }
}

// By day type, with future pulses asked for: the report counts the pulses of
// the forecast period's day type, and each lead's draw ends with its line.
TEST_F(SimulatedLimits, DayTypeDrawsReportTheirPulses) {
    vxtest::RunFolder folder;
    SER.NPER = 7;
    vxtest::writeFile("USEDAILY.ZMT", "");
    ENT.simPackets = 1;
    FSV.LUOUT = 63;
    ASSERT_TRUE(io::open(FSV.LUOUT, "DETAILS.HTM"));
    ResidualPool all;
    for (int t = 1; t <= 28; ++t) {
        all.values.push_back(t * 0.1);
        all.periods.push_back(t);
    }
    FuturePulses pulses;
    pulses.rate = 0.1;
    pulses.sizes = {30.0, 40.0, 50.0};
    pulses.periods = {7, 10, 21};  // day types 7, 3 and 7
    std::vector<double> shocks(10);
    std::vector<double> deviates(shocks.size());
    ASSERT_TRUE(SIPSIM(12345.0, shocks, deviates, all, 7, 1, pulses));
    io::close(FSV.LUOUT);
    FSV.LUOUT = 0;
    EXPECT_EQ(vxtest::rawLines("DETAILS.HTM"),
              (vxtest::Lines{std::string(" WE HAVE IDENTIFIED   2 PULSE FOR THIS TYPE OF DAY") + std::string(20, ' '),
                             "****** LEAVING SIPSIM ******* "}));
}

// The error of the model constant in the forecasts.

constexpr int kWeights = 2000;  // psi weights handed over, as the stage hands its long column

// psi(0..n-1) of (1 - B)^d (1 - phi B) y = a.
std::vector<double> differencedAr1Weights(int differences, double phi) {
    std::vector<double> psi(kWeights);
    for (int j = 0; j < kWeights; ++j) {
        const double ar = std::pow(phi, j);
        psi[static_cast<std::size_t>(j)] = differences == 0 ? ar : (1 - std::pow(phi, j + 1)) / (1 - phi);
    }
    return psi;
}

// The output's differencing: none or one first difference.
void differenced(bool yes) {
    MODTAB.NDIF(1) = yes ? 1 : 0;
    MODTAB.LDIF(1, 1) = 1;
}

// effect(h) = sum over j = 1..h of the share of the error the stationary
// forecast keeps at lead j (1 - phi^j for AR(1) noise), through the
// differencing: a level model's mean error stays, a drift's grows with h.
TEST_F(SimulatedLimits, TheConstantsEffectPerLeadFollowsTheNoiseAndTheDifferencing) {
    MODTAB.ICONST = 1;
    MODTAB.CONSTSE = 0.5;
    struct Case {
        const char* what;
        int differences;
        double phi;
        double (*effect)(int h, double phi);
    };
    const Case cases[] = {
        {"white noise around a mean", 0, 0.0, [](int, double) { return 1.0; }},
        {"AR(1) around a mean", 0, 0.5, [](int h, double phi) { return 1 - std::pow(phi, h); }},
        {"random walk with drift", 1, 0.0, [](int h, double) { return static_cast<double>(h); }},
        {"ARIMA(1,1,0) with drift", 1, 0.5,
         [](int h, double phi) { return h - phi * (1 - std::pow(phi, h)) / (1 - phi); }},
    };
    constexpr int leads = 10;
    for (const Case& c : cases) {
        differenced(c.differences == 1);
        const std::vector<double> psi = differencedAr1Weights(c.differences, c.phi);
        const ConstantError e = constantError(psi.data(), kWeights, leads, 1.0);
        ASSERT_EQ(e.effect.size(), static_cast<std::size_t>(leads)) << c.what;
        EXPECT_EQ(e.se, 0.5) << c.what;
        for (int h = 1; h <= leads; ++h)
            EXPECT_NEAR(e.effect[static_cast<std::size_t>(h - 1)], c.effect(h, c.phi), 1e-9) << c.what << " lead " << h;
    }
    // A constant that duplicates another term: its error is left out.
    MODTAB.CONSTSE = 1e30;
    EXPECT_TRUE(constantError(differencedAr1Weights(1, 0.0).data(), kWeights, leads, 1.0).effect.empty());
    MODTAB.CONSTSE = 0.5;
    MODTAB.ICONST = 0;
    EXPECT_TRUE(constantError(differencedAr1Weights(1, 0.0).data(), kWeights, leads, 1.0).effect.empty());
}

// 600 random walks of 20 values with drift 0.5 and unit shocks, the drift
// estimated as the mean of the 19 differences (standard error s / sqrt(19)):
// at lead 10 the drift's error has half the variance of the ten shocks, so
// limits of the shocks alone cover some 90 %, those with the drift's error 95 %.
TEST_F(SimulatedLimits, LimitsOfAnEstimatedDriftCoverTheirConfidence) {
    constexpr int series = 600, n = 20, leads = 10;
    Normal draw(1971);
    differenced(true);
    MODTAB.ICONST = 1;
    MODTAB.NPMOD = 1;
    const std::vector<double> psi = differencedAr1Weights(1, 0.0);
    int inside = 0;
    for (int k = 0; k < series; ++k) {
        std::vector<double> d(n - 1);
        double last = 0, drift = 0;
        for (double& v : d) {
            v = 0.5 + draw.next();
            last += v;
            drift += v / (n - 1);
        }
        std::vector<double> e(n - 1);
        double ss = 0;
        for (std::size_t t = 0; t < d.size(); ++t) {
            e[t] = d[t] - drift;
            ss += e[t] * e[t];
        }
        MODTAB.CONSTSE = std::sqrt(ss / (n - 2) / (n - 1));
        std::vector<double> fc(leads), low(leads), upp(leads);
        for (int h = 1; h <= leads; ++h) fc[static_cast<std::size_t>(h - 1)] = last + drift * h;
        OPT.OPTREAL(opt::SEED) = 1000.0 + k;
        SIMCAST(n - 1, leads, fc.data(), psi.data(), e.data(), 1, {}, low.data(), upp.data(), 1,
                constantError(psi.data(), kWeights, leads, std::sqrt(ss / (n - 2))));
        ASSERT_EQ(IRETC, 0);
        double future = last;
        for (int h = 1; h <= leads; ++h) future += 0.5 + draw.next();
        inside += low[leads - 1] <= future && future <= upp[leads - 1] ? 1 : 0;
    }
    const double coverage = inside / static_cast<double>(series);
    EXPECT_GE(coverage, 0.93);
    EXPECT_LE(coverage, 0.97);
}

// A walk with drift whose shocks' variance is to be 4 times the history's
// at every lead: the shocks' part of the band grows fourfold, the drift's
// estimated error (se 1, so h^2 at lead h) stays as the history gave it.
// On 150 normal residuals the band is 2 t(149) sqrt(f s^2 h + h^2) within
// 2 %; scaling the drift's error too gave 2 t sqrt(f (s^2 h + h^2)), 60 %
// wider at lead 10.
TEST_F(SimulatedLimits, ALevelSpreadWidensTheShocksNotTheEstimatesError) {
    constexpr int n = 150, leads = 10;
    constexpr double t = 1.9760131777;  // qt(0.975, 149)
    differenced(true);
    MODTAB.ICONST = 1;
    MODTAB.NPMOD = 1;
    MODTAB.CONSTSE = 1.0;
    const std::vector<double> psi = differencedAr1Weights(1, 0.0);
    std::vector<double> e(n);
    Normal draw(2718);
    double mean = 0, ss = 0;
    for (double& v : e) {
        v = draw.next();
        mean += v / n;
    }
    for (double& v : e) {
        v -= mean;
        ss += v * v;
    }
    const double s2 = ss / (n - 1);
    const ParameterError error = constantError(psi.data(), kWeights, leads, std::sqrt(s2));
    for (const double f : {1.0, 4.0}) {
        std::vector<double> fc(leads, 100.0), low(leads), upp(leads);
        const std::vector<double> spread(leads, f);
        OPT.OPTREAL(opt::SEED) = 4711.0;
        SIMCAST(n, leads, fc.data(), psi.data(), e.data(), 1, {}, low.data(), upp.data(), 1, error, {}, {}, spread);
        ASSERT_EQ(IRETC, 0);
        for (int h = 1; h <= leads; ++h) {
            const auto at = static_cast<std::size_t>(h - 1);
            const double analytic = 2 * t * std::sqrt(f * s2 * h + error.variance(h));
            EXPECT_NEAR((upp[at] - low[at]) / analytic, 1.0, 0.02) << "factor " << f << " lead " << h;
        }
    }
}

}  // namespace

// The variance the simulated paths' future events add is the one the
// psi-weight limits of a transformed output carry: for detected level
// shifts, pulses and seasonal pulses behind white noise, an AR(1) and a
// random walk, each lead's paths have the variance of the shocks plus
// futureEventVariance (1,000 paths, whose shares of events vary: within
// 10 %; leaving the events' term out is 40-115 % off at lead 8), and the
// simulated band is the psi-weight band t sqrt(that variance) within 8 %:
// events of a tenth to a fifth of the periods, of one to two shocks' size,
// leave the paths' tails near the normal ones.
TEST_F(SimulatedLimits, FutureEventsAddTheVarianceThePsiWeightLimitsCarry) {
    const std::vector<double> white{1, 0, 0, 0, 0, 0, 0, 0}, walk(kLeads, 1.0);
    struct Case {
        const char* what;
        std::vector<double> psi;
        int kind;  // 0 pulses, 1 level shifts, 2 seasonal pulses
        int every;
        double size;
    };
    const Case cases[] = {
        {"level shifts behind an AR(1)", ar1Weights(kLeads), 1, 10, 1.5},
        {"level shifts behind a random walk", walk, 1, 10, 2.0},
        {"pulses behind a random walk", walk, 0, 5, 1.5},
        {"pulses behind an AR(1)", ar1Weights(kLeads), 0, 5, 2.0},
        {"seasonal pulses behind white noise", white, 2, 8, 1.5},
    };
    dataSet({"Y"}, kObservations, 4, 2000, 1);
    ENT.simPackets = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<double>> weights(3, std::vector<double>(kObservations + 1, 0.0));
        // None at the origin, whose two readings would widen the band.
        double size = c.size;
        for (int t = c.every - 3; t < kObservations; t += c.every, size = -size)
            weights[static_cast<std::size_t>(c.kind)][static_cast<std::size_t>(t)] = size;
        SIMCAST(kObservations, kLeads, fc.data(), c.psi.data(), residuals.data(), 1, weights[0], low.data(), upp.data(),
                1, {}, weights[1], weights[2]);
        ASSERT_EQ(IRETC, 0);
        const FutureEvents events = futureEvents(weights[0], weights[1], weights[2], 1, kObservations);
        const ResidualPool pool =
            residualPool(residuals.data(), 1, kObservations, weights[0], chargedParameters(kObservations));
        const double t = limitCritical(pool.degrees);
        double psiSquares = 0;
        for (int h = 1; h <= kLeads; ++h) {
            const auto l = static_cast<std::size_t>(h - 1);
            psiSquares += c.psi[l] * c.psi[l];
            const double variance = pool.sd * pool.sd * psiSquares + futureEventVariance(events, c.psi.data(), h, 4);
            double square = 0;
            for (int i = 1; i <= SIM.NSIM; ++i) square += std::pow(SIM.simv(i, h) - fc[l], 2) / SIM.NSIM;
            EXPECT_NEAR(square / variance, 1.0, 0.1) << "lead " << h;
            EXPECT_NEAR((upp[l] - low[l]) / (2 * t * std::sqrt(variance)), 1.0, 0.08) << "lead " << h;
        }
    }
}
