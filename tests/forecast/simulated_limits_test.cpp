// Simulated forecast limits: the ranks of the limits, reproducibility from
// the seed, the reasons for not simulating, and the coverage of the band
// over simulated futures of a known AR(1).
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

#include "engine/forecast/simulated_limits.h"
#include "engine/identify/model_table.h"
#include "tests/forecast/forecast_state.h"

namespace {

using namespace tamberly;

// Standard normal deviates by Box-Muller over mt19937, the same on every
// library.
class Normal {
public:
    explicit Normal(std::uint32_t seed) : gen_(seed) {}
    double next() {
        const double u1 = (static_cast<double>(gen_()) + 1.0) / 4294967297.0;
        const double u2 = static_cast<double>(gen_()) / 4294967296.0;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    }

private:
    std::mt19937 gen_;
};

constexpr double kPhi = 0.6;     // AR(1) coefficient of the known process
constexpr double kLast = 2.0;    // last observation, the forecast origin
constexpr int kLeads = 8;

class SimulatedLimits : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        MODTAB = ModelTable{};
        MODTAB.POWER(1) = 1.0;
        SIM = SimulationArea{};
        dataSet({"Y"}, kObservations, 12, 2000, 1);
        OPT.OPTINT(opt::SIMULATED_LIMITS) = 1;
        OPT.OPTREAL(opt::LEVEL_FORECAST) = 95.0;
        OPT.OPTREAL(opt::SEED) = 12345.0;
        ENT.simTrials = 1000;
        ENT.simPackets = 1;
        FIN.RSQEQ = 0.5;
        // The residuals of a fitted AR(1) with unit shocks.
        Normal shocks(7);
        for (double& e : residuals) e = shocks.next();
        // The psi weights of the AR(1) are phi^j: the inflation factor of
        // lead h is sqrt(1 + phi^2 + ... + phi^(2(h-1))).
        std::ofstream foremul("FOREMUL.TXT");
        double s = 0;
        for (int h = 1; h <= kLeads; ++h) {
            s += std::pow(kPhi, 2 * (h - 1));
            foremul << std::sqrt(s) << '\n';
        }
        for (int h = 1; h <= kLeads; ++h) fc.push_back(std::pow(kPhi, h) * kLast);
    }

    void simulate() {
        SIMCAST(kObservations, kLeads, fc.data(), residuals.data(), 1, {}, low.data(), upp.data());
        ASSERT_EQ(IRETC, 0);
    }

    static constexpr int kObservations = 2000;
    std::vector<double> residuals = std::vector<double>(kObservations);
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

TEST_F(SimulatedLimits, TheBandCoversNinetyFivePercentOfTheProcessFutures) {
    simulate();
    // 2,000 futures of y(t) = 0.6 y(t-1) + a(t), a ~ N(0, 1), from the
    // origin. The binomial error of a coverage is 0.5 %; the tolerance of
    // 2 % leaves room for the pool's and the order statistics' own error.
    constexpr int kFutures = 2000;
    std::vector<int> inside(kLeads, 0);
    Normal future(2024);
    for (int f = 0; f < kFutures; ++f) {
        double y = kLast;
        for (int h = 0; h < kLeads; ++h) {
            y = kPhi * y + future.next();
            if (low[static_cast<std::size_t>(h)] <= y && y <= upp[static_cast<std::size_t>(h)])
                ++inside[static_cast<std::size_t>(h)];
        }
    }
    for (int h = 0; h < kLeads; ++h)
        EXPECT_NEAR(inside[static_cast<std::size_t>(h)] / static_cast<double>(kFutures), 0.95, 0.02)
            << "lead " << h + 1;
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
        {"power transform", [] { MODTAB.POWER(1) = 0.0; }, "*DISABLED SIMCAST DUE TO POWER TRANSFORM"},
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
    MODTAB.POWER(2) = 1.0;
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

TEST_F(SimulatedLimits, PulsesArePutBackIntoTheResidualPool) {
    // A pool of ten zero residuals but a pulse of 50 in the last period:
    // with future pulses allowed the pool holds it, and some of 1,000 draws
    // reach it.
    std::fill(residuals.begin(), residuals.end(), 0.0);
    std::vector<double> pulse(kObservations + 1, 0.0);
    pulse[kObservations] = 50.0;
    const int first = kObservations - 9;
    SIMCAST(kObservations, kLeads, fc.data(), residuals.data(), first, pulse, low.data(), upp.data());
    EXPECT_GT(SIM.simv(SIM.NSIM, 1) - fc[0], 40.0);

    ENT.simPackets = 0;
    SIMCAST(kObservations, kLeads, fc.data(), residuals.data(), first, pulse, low.data(), upp.data());
    EXPECT_NEAR(SIM.simv(SIM.NSIM, 1), fc[0], 1e-12);
}

}  // namespace
